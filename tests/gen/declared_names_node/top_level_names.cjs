// Lists the top-level declarations of a TypeScript file with the pinned
// compiler's parser and fails on any the declared-names check does not
// declare for that file.
// Usage: node top_level_names.cjs TYPESCRIPT_MODULE FILE.ts NAME_IN_DUMP DUMP
'use strict';
const fs = require('fs');
const [tsModule, path, file, dump] = process.argv.slice(2);
const ts = require(tsModule);

const source = ts.createSourceFile(path, fs.readFileSync(path, 'utf8'), ts.ScriptTarget.ES2022, true);
const names = [];
const bindings = (name) => {
  if (ts.isIdentifier(name)) names.push(name.text);
  else for (const element of name.elements) if (!ts.isOmittedExpression(element)) bindings(element.name);
};
for (const statement of source.statements) {
  if (ts.isTypeAliasDeclaration(statement) || ts.isEnumDeclaration(statement) ||
      ts.isInterfaceDeclaration(statement) || ts.isClassDeclaration(statement) ||
      ts.isFunctionDeclaration(statement) || ts.isModuleDeclaration(statement)) {
    if (statement.name) names.push(statement.name.text);
  } else if (ts.isVariableStatement(statement)) {
    for (const d of statement.declarationList.declarations) bindings(d.name);
  } else if (ts.isImportDeclaration(statement)) {
    const clause = statement.importClause;
    if (clause?.name) names.push(clause.name.text);
    const bound = clause?.namedBindings;
    if (bound && ts.isNamespaceImport(bound)) names.push(bound.name.text);
    if (bound && ts.isNamedImports(bound)) for (const e of bound.elements) names.push(e.name.text);
  } else if (!ts.isExpressionStatement(statement) && !ts.isExportAssignment(statement)) {
    console.error(`${path}: a top-level ${ts.SyntaxKind[statement.kind]} the test does not read`);
    process.exit(1);
  }
}

const declared = new Set(fs.readFileSync(dump, 'utf8').split('\n')
  .filter((line) => line.startsWith(file + ' ')).map((line) => line.slice(file.length + 1)));
const missing = names.filter((name) => !declared.has(name));
if (names.length === 0 || missing.length > 0) {
  console.error(`${file}: ${names.length} top-level names; not declared by the check: ${missing.join(', ')}`);
  process.exit(1);
}
console.log(`${file}: ${names.length} top-level names, each declared by the check`);
