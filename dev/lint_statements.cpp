// dev/lint_statements.cpp: the statements of each function body as the
// executor runs them, with the bodies of if, else, while, for and do, the
// declarations of locals, and the blank lines each place may hold.
#include <climits>

#include "dev/lint_context.h"
#include "interpreter/errors.h"

namespace {

// BlankRule keeps only the pointer to such a text, so these must be constants that outlive the
// walk, not strings built on the spot.
const char* const blankAfterCondition =
    "two blank lines between the condition and the '{': vok takes the empty line for the body, so the block after it "
    "runs whatever the condition (and its '}' ends the function) or swallows the text that follows; keep the '{' on "
    "the condition's line or the next one";
const char* const blankBeforeBody =
    "a blank line before the body: vok takes the empty line for the body, and the block after it then runs on its own "
    "or swallows the text that follows; put the '{' on the line of the header or the next one";
const char* const blankBeforeElse =
    "a blank line before 'else': vok no longer sees the else after its if, so the else branch never runs; write "
    "'} else {'";
const char* const blankBeforeDoWhile =
    "a blank line between the body of a do and its 'while': vok stops with \"Waiting while\"";

bool isBrace(const ScanToken& t, char brace) { return t.kind == ScanKind::Brace && t.text[0] == brace; }

size_t statement(LintContext& c, size_t i, bool nested);

// The block whose "{" is at i; returns the index after its "}".
size_t block(LintContext& c, size_t i, bool nested) {
    // A nested block costs two levels, one here and one in statement, and the expressions inside
    // count on from there against the same limit.
    LintDepth depth(c);
    if (depth.tooDeep()) return c.tokens.size() - 1;
    ++i;
    while (c.at(i).kind != ScanKind::End) {
        c.allowBlank(i, INT_MAX, nullptr);  // between statements, any number
        if (isBrace(c.at(i), '}')) return i + 1;
        size_t next = statement(c, i, nested);
        // Forces progress when a statement returns the index it was given; without this the loop
        // could hang on one token.
        i = next > i ? next : i + 1;
    }
    return i;
}

// The body of a control statement at i, which should be a braced block.
size_t body(LintContext& c, size_t i, const std::string& keyword, int blankLines, const char* effect) {
    // The rule goes on the first token of the body, where lintBlankLines finds it later. A body
    // without braces is walked as one statement, so its contents are checked all the same.
    c.allowBlank(i, blankLines, effect);
    if (isBrace(c.at(i), '{')) return block(c, i, true);
    c.warn(c.at(i).start, "the body of '" + keyword + "' is not a block in braces: when vok skips a body it counts "
                          "braces, so this one swallows the text after it up to some later '}'; write " + keyword +
                          (keyword == "else" || keyword == "do" ? "" : " (...)") + " { ... }" +
                          (keyword == "do" ? " (without braces vok stops with \"Waiting while\")" : ""));
    return statement(c, i, true);
}

// After a fault in a declaration: on at the token after its ";", or at a brace.
size_t passDeclaration(const LintContext& c, size_t i) {
    while (c.at(i).kind != ScanKind::End && c.at(i).kind != ScanKind::Brace && !c.at(i).is(";")) ++i;
    // A brace ends the search as well: where the ';' is missing, the "}" of the function must be
    // left for block() to find.
    return c.at(i).is(";") ? i + 1 : i;
}

// A function header inside a body, at the "(" after its name: passed with the
// braced block after it, if there is one.
size_t passInnerFunction(LintContext& c, size_t i) {
    while (c.at(i).kind != ScanKind::End && !c.at(i).is(")") && c.at(i).kind != ScanKind::Brace) ++i;
    if (c.at(i).is(")")) ++i;
    // The inner body is walked as a nested block of the function around it, so its declarations
    // are reported and its locals join those of the outer function.
    return isBrace(c.at(i), '{') ? block(c, i, true) : i;
}

size_t declaration(LintContext& c, size_t i, bool nested) {
    if (c.sawStatement || nested)
        c.warn(c.at(i).start, "a declaration after the first statement of " + c.current->name +
                                  "(): it runs each time it is reached and adds a variable every time (in a loop, one "
                                  "each pass, up to vok's 200); declare all locals at the top of the function");
    ++i;
    for (;;) {
        const ScanToken& name = c.at(i);
        if (name.kind != ScanKind::Word) {
            c.warn(name.start, "a declaration is 'int' or 'char' and names separated by commas, then ';'");
            return passDeclaration(c, i);
        }
        if (name.text.size() > 30)
            c.warn(name.start, "the name '" + name.text + "' has " + std::to_string(name.text.size()) +
                                   " characters; a declared name may have at most 30 (\"Syntax error\")");
        checkVariableName(c, name);
        c.declareLocal(name.text);
        if (c.at(i + 1).is("[")) {
            const ScanToken& size = c.at(i + 2);
            size_t close = lintExpression(c, i + 2);
            bool constant = size.kind == ScanKind::Number && close == i + 3;
            if (constant) checkArraySize(c, size, name.text);
            c.arrays[name.text] = constant ? std::stoll("0" + size.text.substr(0, 12)) : -1;
            if (!c.at(close).is("]")) {
                c.warn(c.at(close).start, "expected ']' after the size of '" + name.text + "' (\"Cant find ']'\")");
                return passDeclaration(c, close);
            }
            i = close;
        }
        const ScanToken& next = c.at(i + 1);
        if (next.is(",")) {
            i += 2;
        } else if (next.is(";")) {
            return i + 2;
        } else if (next.is("=")) {
            c.warn(next.start, "a declaration has no initial value (\"Cant find ';'\"): write 'int " + name.text +
                                   ";' and then '" + name.text + " = ...;'");
            return passDeclaration(c, i);
        } else if (next.is("(")) {
            c.warn(name.start, "a function is defined at the outer level, not inside another function (\"Cant find ';'\")");
            return passInnerFunction(c, i + 1);
        } else {
            c.warn(next.start, "expected ',' or ';' after '" + name.text + "' (\"Cant find ';'\")");
            return passDeclaration(c, i + 1);
        }
    }
}

size_t ifStatement(LintContext& c, size_t i) {
    // For if (a) { b; } else { c; }, with if at 0, the condition ends at 4, the "{", and the body
    // at 8, the else. The parentheses are read as part of the expression.
    size_t j = body(c, lintExpression(c, i + 1), "if", 1, blankAfterCondition);
    if (!c.at(j).is("else")) return j;
    // The else is taken here and does not come back to the loop in block(), which would allow any
    // number of blank lines before it.
    c.allowBlank(j, 0, blankBeforeElse);
    const ScanToken& next = c.at(j + 1);
    if (!next.is("if")) return body(c, j + 1, "else", 0, blankBeforeBody);
    c.warn(next.start, "there is no 'else if': after a true branch vok skips the else by counting braces from the word "
                       "after 'else', and 'if' is no brace, so the rest of the function is skipped; nest it: "
                       "else { if (...) { ... } }");
    c.allowBlank(j + 1, 0, blankBeforeBody);
    // The inner if is still walked as a statement, so its condition, its body and any further else
    // are checked too.
    return statement(c, j + 1, true);
}

// A clause of a for header through the ";" that ends it.
size_t forClause(LintContext& c, size_t j) {
    if (!c.at(j).is(";")) j = lintExpression(c, j);
    if (c.at(j).is(";")) return j + 1;
    c.warn(c.at(j).start, "a for header is 'for (first; condition; step)', with two ';' (\"Cant find ';'\")");
    return j;
}

size_t forStatement(LintContext& c, size_t i) {
    size_t j = i + 1;
    if (!c.at(j).is("(")) {
        c.warn(c.at(j).start, "expected '(' after 'for': for (first; condition; step) { ... }");
        return j;
    }
    ++j;
    // The header is skipped up to its first ';' and the variable is not declared, so its uses are
    // reported as unknown unless it is declared elsewhere. forClause then sees an empty first
    // clause.
    if (c.at(j).is("int") || c.at(j).is("char")) {
        c.warn(c.at(j).start, "declare the loop variable before the loop: there is no 'for (int i = 0; ...)'");
        while (c.at(j).kind != ScanKind::End && !c.at(j).is(";")) ++j;
    }
    // In for (i = 0; i < 3; i = i + 1) the first two calls each end behind a ';', at the condition
    // and at the step. The step has no ';' and is read on its own; it may be empty, as in for (i =
    // 0; i < 3;).
    j = forClause(c, j);
    if (c.at(j).is(";"))
        c.warn(c.at(i).start, "a for loop with an empty condition does not loop: the empty condition is 0, so the body "
                              "never runs; write an endless loop as while (1) { ... }");
    j = forClause(c, j);
    if (!c.at(j).is(")")) j = lintExpression(c, j);
    if (c.at(j).is(")")) ++j;
    else c.warn(c.at(j).start, "expected ')' to close the for header (\"Waiting '()'\")");
    return body(c, j, "for", 0, blankBeforeBody);
}

size_t doStatement(LintContext& c, size_t i) {
    size_t j = body(c, i + 1, "do", 0, blankBeforeBody);
    if (!c.at(j).is("while")) {
        c.warn(c.at(j).start, "a do body must be followed by 'while (condition);' (\"Waiting while\")");
        return j;
    }
    // As with else, the while belongs to the do and gets its rule here; the loop in block() does
    // not see it as a new statement.
    c.allowBlank(j, 0, blankBeforeDoWhile);
    j = lintExpression(c, j + 1);
    return c.at(j).is(";") ? j + 1 : j;
}

size_t expressionStatement(LintContext& c, size_t i) {
    // The number of findings before the expression is read tells afterwards whether it had a fault
    // of its own; if so, nothing is said about the ';'.
    size_t before = c.findings.size();
    size_t j = lintStatementExpression(c, i);
    const ScanToken& next = c.at(j);
    if (next.is(";")) return j + 1;
    // Only a statement that starts where the one before ended, read through
    // without another fault, is read as vok reads it.
    const ScanToken& previous = c.at(i - 1);
    bool cleanStart = previous.is(";") || previous.kind == ScanKind::Brace;
    // The rule must be read now, before block() allows any number of blank lines at this token.
    // With the default of 0, one blank line ends the statement. After the call of a built-in the
    // rule is 1: one blank line leads to the plain message about ';', and two lead to no finding.
    bool blankLineEnds = next.blankLines > 0 && c.blankRules[j].allowed == 0;
    if (!cleanStart || c.findings.size() != before || j == 0 || c.tokenFindingIn(c.at(i).start, next.start + 1) ||
        (next.blankLines > c.blankRules[j].allowed && !blankLineEnds))
        return j;
    // The evaluator has put back the token after it, so vok reports at that
    // token's start, or at the blank line that ended the statement.
    std::string message = blankLineEnds ? "the blank line ends the statement here, without its ';': keep a statement "
                                          "on consecutive lines, and end it with ';'"
                                        : "expected ';' at the end of the statement, before " +
                                              (next.kind == ScanKind::End ? std::string("the end of the text")
                                                                          : "'" + next.text + "'");
    if (blankLineEnds) c.allowBlank(j, INT_MAX, nullptr);  // this finding says it
    // The caret goes right behind the last token read, where the ';' belongs, while reportAt is
    // where vok stops. For x = 1, a line break and y = 2; the offset is 5 and reportAt is 6.
    LintFinding missing{c.at(j - 1).end(), message};
    // Set by hand and added without warn(), because the message quotes no report of vok from which
    // warn() could find the code.
    missing.errorCode = ErrorSemicolon;
    missing.stopsWhenRun = true;
    missing.reportAt = next.blankLines > 0 ? next.blankAt
                       : next.kind == ScanKind::String ? next.end() - next.text.size()
                                                       : next.start;
    c.findings.push_back(missing);
    return j;
}

size_t statement(LintContext& c, size_t i, bool nested) {
    LintDepth depth(c);
    if (depth.tooDeep()) return c.tokens.size() - 1;
    const ScanToken& t = c.at(i);
    if (t.kind != ScanKind::Word) {
        // Even a lone ';' counts as a statement, so a declaration after it is reported.
        c.sawStatement = true;
        if (!isBrace(t, '{')) return i + 1;  // passed over, as vok passes it
        c.warn(t.start, "a '{' that opens no body does not open a block: its '}' ends the block around it, and the "
                        "statements after it do not run; remove these braces");
        return block(c, i, true);
    }
    // This test stands before sawStatement is set; the other way round, the first declaration of a
    // function would be reported as coming too late.
    if (t.is("int") || t.is("char")) return declaration(c, i, nested);
    c.sawStatement = true;
    if (t.is("if")) return ifStatement(c, i);
    if (t.is("while")) return body(c, lintExpression(c, i + 1), "while", 1, blankAfterCondition);
    if (t.is("for")) return forStatement(c, i);
    if (t.is("do")) return doStatement(c, i);
    if (t.is("return")) {
        // A bare return; is accepted. A missing ';' gives no finding here; the index stays on the
        // token found instead.
        size_t j = c.at(i + 1).is(";") ? i + 1 : lintExpression(c, i + 1);
        return c.at(j).is(";") ? j + 1 : j;
    }
    if (t.is("end")) return i + 1;
    // An else that follows its if is taken by ifStatement, so only one without an if arrives here.
    // Its body is walked nevertheless.
    if (t.is("else")) {
        c.warn(t.start, "'else' without an 'if' right before it: vok skips the block after it");
        return body(c, i + 1, "else", 0, blankBeforeBody);
    }
    return expressionStatement(c, i);
}

}  // namespace

void lintBodies(LintContext& c) {
    for (size_t k = 0; k < c.globalTokens.size(); ++k) checkVariableName(c, c.at(c.globalTokens[k]));
    for (const LintFunction& f : c.functions) {
        if (f.bodyToken == noToken) continue;
        c.current = &f;
        c.locals.clear();
        c.variables = std::set<std::string>(c.globals.begin(), c.globals.end());
        c.arrays = c.globalArrays;
        for (const std::string& parameter : f.parameters) {
            c.declareLocal(parameter);
            if (f.arrayParameters.count(parameter)) c.arrays[parameter] = -1;
        }
        c.sawStatement = false;
        for (size_t k = f.nameToken + 2; k < f.bodyToken; ++k)
            if (c.at(k).kind == ScanKind::Word && !isKeyword(c.at(k))) checkVariableName(c, c.at(k));
        block(c, f.bodyToken, false);
        c.allLocals.insert(c.allLocals.end(), c.locals.begin(), c.locals.end());
    }
    c.current = nullptr;
}
