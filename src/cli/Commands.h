#pragma once
#include <string>
#include <vector>

// Each ruvara-cli command takes its arguments (after the command name) and returns the exit
// status. Usage errors are thrown as CUsageError; other failures print their own message.
using CommandArgs = std::vector<std::string>;

int RunDecode(const CommandArgs& args);
int RunMonitor(const CommandArgs& args);
int RunRecord(const CommandArgs& args);
int RunInfo(const CommandArgs& args);
int RunExport(const CommandArgs& args);
int RunRender(const CommandArgs& args);
