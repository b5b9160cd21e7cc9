#include "numeric/BandOrdering.h"

#include <algorithm>
#include <stdexcept>

namespace statics {

namespace {

// Neighbour lists in one array: the neighbours of v are at offset[v] .. offset[v + 1].
struct Graph {
  std::vector<std::int32_t> offset;
  std::vector<std::int32_t> neighbours;

  std::int32_t Degree(std::int32_t v) const {
    return offset[static_cast<std::size_t>(v) + 1] - offset[static_cast<std::size_t>(v)];
  }
};

Graph MakeGraph(std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>>& edges) {
  Graph g;
  g.offset.assign(static_cast<std::size_t>(n) + 1, 0);
  for (const auto& [a, b] : edges) {
    if (a < 0 || a >= n || b < 0 || b >= n) throw std::out_of_range("ReverseCuthillMcKee: edge outside the graph");
    if (a == b) continue;
    ++g.offset[static_cast<std::size_t>(a) + 1];
    ++g.offset[static_cast<std::size_t>(b) + 1];
  }
  for (std::size_t v = 1; v < g.offset.size(); ++v) g.offset[v] += g.offset[v - 1];
  g.neighbours.resize(static_cast<std::size_t>(g.offset.back()));
  std::vector<std::int32_t> fill(g.offset.begin(), g.offset.end() - 1);
  for (const auto& [a, b] : edges) {
    if (a == b) continue;
    g.neighbours[static_cast<std::size_t>(fill[static_cast<std::size_t>(a)]++)] = b;
    g.neighbours[static_cast<std::size_t>(fill[static_cast<std::size_t>(b)]++)] = a;
  }
  // Fewer neighbours first, ties by number: a deterministic breadth-first order.
  for (std::int32_t v = 0; v < n; ++v)
    std::sort(g.neighbours.begin() + g.offset[static_cast<std::size_t>(v)],
              g.neighbours.begin() + g.offset[static_cast<std::size_t>(v) + 1], [&g](std::int32_t x, std::int32_t y) {
                return std::pair(g.Degree(x), x) < std::pair(g.Degree(y), y);
              });
  return g;
}

struct Levels {
  std::size_t lastStart = 0;  // index in the order where the last level starts
  std::int32_t depth = 0;     // count of levels
};

// Breadth-first from root over the vertices not yet placed (mark -1), appending
// them to order; marks what it reaches with stamp.
Levels BreadthFirst(const Graph& g, std::int32_t root, std::vector<std::int32_t>& mark, std::int32_t stamp,
                    std::vector<std::int32_t>& order) {
  Levels levels;
  std::size_t levelStart = order.size();
  order.push_back(root);
  mark[static_cast<std::size_t>(root)] = stamp;
  while (levelStart < order.size()) {
    const std::size_t levelEnd = order.size();
    levels.lastStart = levelStart;
    ++levels.depth;
    for (std::size_t k = levelStart; k < levelEnd; ++k) {
      const std::int32_t v = order[k];
      for (std::int32_t p = g.offset[static_cast<std::size_t>(v)]; p < g.offset[static_cast<std::size_t>(v) + 1]; ++p) {
        const std::int32_t w = g.neighbours[static_cast<std::size_t>(p)];
        std::int32_t& m = mark[static_cast<std::size_t>(w)];
        if (m == stamp || m == -1) continue;
        m = stamp;
        order.push_back(w);
      }
    }
    levelStart = levelEnd;
  }
  return levels;
}

}  // namespace

std::vector<std::int32_t> ReverseCuthillMcKee(std::int32_t vertexCount,
                                              const std::vector<std::pair<std::int32_t, std::int32_t>>& edges) {
  const std::int32_t n = std::max<std::int32_t>(vertexCount, 0);
  const Graph g = MakeGraph(n, edges);
  // mark: -1 placed; otherwise the stamp of the last search that reached the vertex.
  std::vector<std::int32_t> mark(static_cast<std::size_t>(n), 0);
  std::int32_t stamp = 0;
  std::vector<std::int32_t> order;
  order.reserve(static_cast<std::size_t>(n));
  std::vector<std::int32_t> probe;
  for (std::int32_t seed = 0; seed < n; ++seed) {
    if (mark[static_cast<std::size_t>(seed)] == -1) continue;
    // A vertex at the periphery of this part: from the seed, move to a vertex
    // of fewest neighbours in the farthest level as long as the depth grows.
    std::int32_t root = seed;
    probe.clear();
    Levels levels = BreadthFirst(g, root, mark, ++stamp, probe);
    for (;;) {
      std::int32_t candidate = probe[levels.lastStart];
      for (std::size_t k = levels.lastStart; k < probe.size(); ++k)
        if (g.Degree(probe[k]) < g.Degree(candidate)) candidate = probe[k];
      probe.clear();
      const Levels from = BreadthFirst(g, candidate, mark, ++stamp, probe);
      if (from.depth <= levels.depth) break;
      root = candidate;
      levels = from;
    }
    const std::size_t begin = order.size();
    BreadthFirst(g, root, mark, ++stamp, order);
    for (std::size_t k = begin; k < order.size(); ++k) mark[static_cast<std::size_t>(order[k])] = -1;
  }
  std::vector<std::int32_t> rank(static_cast<std::size_t>(n));
  for (std::size_t k = 0; k < order.size(); ++k) rank[static_cast<std::size_t>(order[k])] = n - 1 - static_cast<std::int32_t>(k);
  return rank;
}

}  // namespace statics
