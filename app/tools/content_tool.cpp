#include "app/tools/content_tool.h"

int RunContentTool(const std::vector<std::string>& args) { return 2; }
