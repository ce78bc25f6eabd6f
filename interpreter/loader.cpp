#include "interpreter/loader.h"

std::vector<FuncRecord> functionTable;
std::vector<VarRecord> globalVariables;

bool loadScript(const char*) { return true; }
bool loadScriptText(std::string_view) { return true; }
bool readScriptFile(std::string&, const char*) { return true; }
void scanDeclarations() {}
void declareGlobalVariables() {}
const char* findFunctionStart(const char*) { return nullptr; }
