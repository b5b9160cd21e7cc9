#pragma once
// Band-reducing order of the vertices of an undirected graph (reverse
// Cuthill-McKee): numbered breadth first from a vertex at the graph's
// periphery, neighbours of fewer neighbours first, then reversed. Numbering the
// unknowns of a structure this way keeps coupled unknowns close together, so
// the envelope of its stiffness matrix grows with its size, not its square.

#include <cstdint>
#include <utility>
#include <vector>

namespace statics {

// rank[v] is the position (0-based) of vertex v in the order. Each connected
// part of the graph takes a block of consecutive positions; self-loops and
// repeated edges are allowed. std::out_of_range for an edge to a vertex
// outside 0..vertexCount-1.
std::vector<std::int32_t> ReverseCuthillMcKee(std::int32_t vertexCount,
                                              const std::vector<std::pair<std::int32_t, std::int32_t>>& edges);

}  // namespace statics
