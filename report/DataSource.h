#pragma once

// The engine's side of a data pipeline: a list of named fields, a record
// count and the value of one field of one record. The planner serves its row
// arrays through it; the engine never owns the rows.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace roofplan::report {

class DataSource {
 public:
  virtual ~DataSource() = default;
  virtual QStringList fields() const = 0;
  virtual int recordCount() const = 0;
  // An invalid QVariant stands for a value the source leaves unassigned; the
  // bound field then prints nothing.
  virtual QVariant value(int record, const QString& field) const = 0;
};

// Rows held in memory, fields by position: for tests and small fixed tables.
class RowDataSource : public DataSource {
 public:
  RowDataSource(QStringList fields, std::vector<std::vector<QVariant>> rows)
      : fields_(std::move(fields)), rows_(std::move(rows)) {}
  QStringList fields() const override { return fields_; }
  int recordCount() const override { return static_cast<int>(rows_.size()); }
  QVariant value(int record, const QString& field) const override {
    const qsizetype column = fields_.indexOf(field);
    if (record < 0 || record >= recordCount() || column < 0) return {};
    const auto& row = rows_[static_cast<size_t>(record)];
    return static_cast<size_t>(column) < row.size() ? row[static_cast<size_t>(column)] : QVariant();
  }

 private:
  QStringList fields_;
  std::vector<std::vector<QVariant>> rows_;
};

}  // namespace roofplan::report
