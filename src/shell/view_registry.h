#pragma once
// The table of tool views. Each tool declares its view with qb_tool_view() in its CMakeLists and
// defines the factory; CMake writes the table (registry()). The shell creates a view only when its
// route is opened, so start-up pays for none of them. A tool without a declared view shows its
// ToolPage frame with an empty body.

#include <QString>

#include <vector>

class QWidget;

namespace qb::views {

struct RegistryEntry {
  QString id;                         // tool id of the catalogue
  QWidget* (*factory)(QWidget* parent);
};

const std::vector<RegistryEntry>& registry();

}  // namespace qb::views
