#pragma once
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class QProcess;

// Workstations of a concurrency test meet at a start line in their shared data folder, so that their saves overlap.
namespace start_line {

// In a worker: says it is ready, then waits for the lead's "go".
void Wait(const QString& dataFolder);

// In the lead, before it starts workers on a folder an earlier run used: the line is drawn again.
void Redraw(const QString& dataFolder);

// In the lead: waits until every worker is ready, then lets them all go at once.
::testing::AssertionResult Release(std::vector<std::unique_ptr<QProcess>>& workers, const QString& dataFolder);

} // namespace start_line
