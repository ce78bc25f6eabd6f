// dev/lint_outline.cpp: the outer level of a script as the loader sees it:
// function headers, global declarations, and text that is passed over.
#include <algorithm>
#include <string>

#include "dev/builtin_shapes.h"
#include "dev/lint_context.h"

namespace {

// Counted in bytes of the name: 30 pass, 31 are reported. A name that is too long is still
// recorded, so that its uses are not reported as unknown as well.
constexpr size_t longestName = 30;

bool isType(const ScanToken& t) { return t.is("int") || t.is("char"); }

std::string tooLongName(const ScanToken& t) {
    return "the name '" + t.text + "' has " + std::to_string(t.text.size()) +
           " characters; a declared name may have at most 30 (vok stops with \"Syntax error\")";
}

// The index after the braced block that starts at i, counting braces as the
// loader does: a brace stuck to a word is part of the word.
size_t passBlock(LintContext& c, size_t i) {
    // The caller stands on a "{", so the depth is 1 after the first token. A block that is not
    // closed takes in the rest of the script, and all of it is marked as part of a function.
    int depth = 0;
    for (; i < c.tokens.size(); ++i) {
        c.inFunction[i] = true;
        if (c.tokens[i].kind != ScanKind::Brace) continue;
        depth += c.tokens[i].text == "{" ? 1 : -1;
        if (depth == 0) return i + 1;
    }
    return i;
}

// The parameter list after the "(" at i; returns the index after its ")".
size_t readParameters(LintContext& c, size_t i, LintFunction& f) {
    c.inFunction[i] = true;
    ++i;
    if (c.at(i).is("void") && c.at(i + 1).is(")")) {
        c.warn(c.at(i).start, "write '" + f.name + "()' for a function without parameters: vok reads 'void' as a parameter "
                              "without a type and stops with \"ожидается спецификатор типа\"");
        c.inFunction[i] = c.inFunction[i + 1] = true;
        return i + 2;
    }
    while (i < c.tokens.size() && !c.at(i).is(")")) {
        c.inFunction[i] = true;
        const ScanToken& t = c.at(i);
        if (t.is(",")) {
            ++i;
            continue;
        }
        if (isType(t) && c.at(i + 1).kind == ScanKind::Word) {
            const ScanToken& name = c.at(i + 1);
            c.inFunction[i + 1] = true;
            if (name.text.size() > longestName) c.warn(name.start, tooLongName(name));
            f.parameters.push_back(name.text);
            i += 2;
            if (c.at(i).is("[") && c.at(i + 1).is("]")) {
                f.arrayParameters.insert(name.text);
                c.inFunction[i] = c.inFunction[i + 1] = true;
                i += 2;
            }
            continue;
        }
        if (t.kind == ScanKind::Word && !isType(t))
            c.warn(t.start, "the parameter '" + t.text + "' needs a type before it: write 'int " + t.text +
                                "' (vok stops with \"ожидается спецификатор типа\" when " + f.name + "() is called)");
        else
            c.warn(t.start, "a parameter is 'int' or 'char' and a name, separated by commas");
        ++i;
    }
    if (i < c.tokens.size()) c.inFunction[i++] = true;
    return i;
}

// After "int" or "char" and a name at i, not followed by "(": the names of a
// global declaration through its ";".
size_t readGlobals(LintContext& c, size_t i) {
    for (;;) {
        const ScanToken& name = c.at(i);
        if (name.kind != ScanKind::Word) return i;
        if (name.text.size() > longestName) c.warn(name.start, tooLongName(name));
        c.globals.push_back(name.text);
        c.variables.insert(name.text);
        c.globalTokens.push_back(i);
        if (c.at(i + 1).is("[")) {
            const ScanToken& size = c.at(i + 2);
            if (size.kind != ScanKind::Number)
                c.warn(size.start, "the size of a global array is a number: nothing has run yet to give an expression "
                                   "its value (\"Array size out of range\")");
            else
                checkArraySize(c, size, name.text);
            c.globalArrays[name.text] = size.kind == ScanKind::Number ? std::stoll("0" + size.text.substr(0, 12)) : -1;
            if (c.at(i + 3).is("]")) i += 3;
        }
        const ScanToken& next = c.at(i + 1);
        if (next.is("=")) {
            c.warn(next.start, "a declaration has no initial value (\"Cant find ';'\"): write 'int " + name.text +
                                   ";' and assign '" + name.text + " = ...;' in main()");
            while (i < c.tokens.size() && !c.at(i).is(";")) ++i;
            return i;
        }
        if (!next.is(",")) return i + 1;
        i += 2;
    }
}

// Runs once the outer level has been read to its end, because it compares the address of each
// function with that of the first one of its name, and addresses in the vector hold only when it
// no longer grows.
void checkFunctions(LintContext& c) {
    for (size_t k = 0; k < c.functions.size(); ++k) {
        const LintFunction& f = c.functions[k];
        const ScanToken& name = c.at(f.nameToken);
        if (builtinShape(f.name))
            c.warn(name.start, "'" + f.name + "' is a built-in: a function of that name is never called, the built-in is");
        else if (c.function(f.name) != &f)
            c.warn(name.start, "a second function '" + f.name + "': vok always calls the first one in the text");
        if (f.name == "main" && !f.parameters.empty())
            c.warn(name.start, "vok calls main() with no arguments: declare it as 'int main()' (with parameters vok stops "
                               "with \"Syntax error\")");
    }
}

}  // namespace

void lintOutline(LintContext& c) {
    size_t i = 0;
    while (i < c.tokens.size()) {
        // Every branch moves i forward, so the loop ends. Text that fits no branch is passed one
        // token at a time without a finding.
        const ScanToken& t = c.tokens[i];
        if (t.kind == ScanKind::Brace && t.text == "{") {
            i = passBlock(c, i);
        } else if (isType(t) && c.at(i + 1).kind == ScanKind::Word && !isKeyword(c.at(i + 1))) {
            const ScanToken& name = c.at(i + 1);
            if (!c.at(i + 2).is("(")) {
                i = readGlobals(c, i + 1);
                continue;
            }
            LintFunction f;
            f.name = name.text;
            f.nameToken = i + 1;
            if (name.text.size() > longestName) c.warn(name.start, tooLongName(name));
            i = readParameters(c, i + 2, f);
            if (c.at(i).kind == ScanKind::Brace && c.at(i).text == "{") {
                // bodyToken stays noToken when no block follows the header; lintBodies skips such
                // a function, but calls to it are still checked against its parameters.
                f.bodyToken = i;
                c.allowBlank(i, 0,
                             "a blank line between a function's header and its '{': vok takes the empty line for the "
                             "body, so the function does nothing; put the '{' on the header's line or the next one");
                size_t end = passBlock(c, i);
                // A return at any depth is enough, even one inside an if that may not run, so the
                // warning about a missing value is given only for bodies without any return.
                for (size_t k = i; k < end; ++k) f.returns = f.returns || c.tokens[k].is("return");
                i = end;
            } else {
                c.warn(c.at(i).start, "the body of " + f.name + "() must follow its header as a block in braces");
            }
            // emplace leaves an existing entry alone, so the first function of a name stays the
            // one that is found. It must come before push_back, while the size is still the index
            // of the new function.
            c.functionIndex.emplace(f.name, c.functions.size());
            c.functions.push_back(f);
        } else if (t.kind == ScanKind::Word && !isKeyword(t) && c.at(i + 1).is("(")) {
            // A header is short; looking further would make a text of many "x(" slow.
            size_t close = i + 2;
            while (close < c.tokens.size() && close < i + 100 && !c.at(close).is(")") && !c.at(close).is(";")) ++close;
            if (c.at(close).is(")") && c.at(close + 1).kind == ScanKind::Brace && c.at(close + 1).text == "{") {
                c.warn(t.start, "'" + t.text + "' has no 'int' or 'char' before it, so it is no function: vok passes "
                                "its text over; write 'int " + t.text + "(...) {'");
                c.untypedFunctions.push_back(t.text);
                // i now stands on the "{", so the next round skips the body as a plain block. The
                // function is not walked; its name is kept to explain later uses of it.
                i = close + 1;
            } else {
                ++i;
            }
        } else {
            ++i;
        }
    }
    checkFunctions(c);
}
