#pragma once

#include <QStringList>

namespace tolvaren {

// The base schema that repository creation writes after CREATE DATABASE: six generators
// (each created and set to 0), seven tables, their primary and foreign keys and their
// triggers, one statement per entry in the order they run. Everything later comes from
// the numbered upgrade steps.
const QStringList &baseSchemaStatements();

} // namespace tolvaren
