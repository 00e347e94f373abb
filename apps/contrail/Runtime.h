/*
 * The run modes main picks from, each returning the exit status.
 */
#pragma once
#include "Options.h"

namespace contrail::app {

const char* ContrailVersion();
int RunHeadless(const Options& o);
int RunWindowed(const Options& o);
int RunScreenshot(const Options& o);

}  // namespace contrail::app
