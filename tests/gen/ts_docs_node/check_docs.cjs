// Reads the cases write_cases made with the pinned compiler's parser: every
// TypeScript output is UTF-8, parses without a diagnostic and, its comments
// left out, prints as the same output without comments does; each element's
// doc is one JSDoc block on its declaration, of " * " lines, holding the
// doc's visible text in order, with @deprecated exactly where the element is
// deprecated; an element without doc has no JSDoc.
// Usage: node check_docs.cjs TYPESCRIPT_MODULE CASES_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const [tsModule, dir] = process.argv.slice(2);
const ts = require(tsModule);

const printer = ts.createPrinter({ removeComments: true });
const failures = [];
const fail = (where, what) => failures.push(`${where}: ${what}`);

const utf8 = new TextDecoder('utf-8', { fatal: true });
const parse = (file) => {
  let text = '';
  try {
    text = utf8.decode(fs.readFileSync(file));
  } catch {
    fail(file, 'not UTF-8');
  }
  const source = ts.createSourceFile(file, text, ts.ScriptTarget.ES2022, true);
  for (const d of source.parseDiagnostics) {
    const { line } = source.getLineAndCharacterOfPosition(d.start);
    fail(`${file}:${line + 1}`, ts.flattenDiagnosticMessageText(d.messageText, '\n'));
  }
  return source;
};

// The words of a doc as the block shows them: its bytes read as UTF-8, split
// where a line ends, at blanks, control characters and what is not UTF-8;
// "*/" shows as "*\/", an "@" that could begin a tag (at a word's start or
// after "{" or a character beyond ASCII) as "\@".
const separators = /[\s\u0000-\u001f\u007f-\u009f\u2028\u2029\ufffd]+/u;
const wordsOf = (hex) => Buffer.from(hex, 'hex').toString('utf8').split(separators)
  .filter((w) => w !== '')
  .map((w) => w.replace(/(^|[^\x21-\x7a\x7c-\x7e])@/gu, '$1\\@').split('*/').join('*\\/'));

const named = (node) => node.name && (ts.isIdentifier(node.name) || ts.isStringLiteral(node.name)) ? node.name.text : undefined;
const statement = (source, name, test) => source.statements.find((s) => test(s) &&
  (ts.isVariableStatement(s) ? s.declarationList.declarations.some((d) => named(d) === name) : named(s) === name));
const members = (node) => node.members ?? node.properties ?? [];
const memberOf = (node, name) => node && members(node).find((m) => named(m) === name);

// The type literal of a type alias, the members of an enum, the object of
// a const enum, the object literal a client's default export returns.
const typeLiteral = (alias) => alias && ts.isTypeLiteralNode(alias.type) ? alias.type : undefined;
const constObject = (s) => {
  let e = s?.declarationList.declarations[0].initializer;
  while (e && (ts.isAsExpression(e) || ts.isParenthesizedExpression(e))) e = e.expression;
  return e;
};
const clientObject = (exp) => {
  let e = exp?.expression;
  if (e && ts.isArrowFunction(e)) e = e.body;
  while (e && ts.isParenthesizedExpression(e)) e = e.expression;
  return e;
};
const alternatives = (alias) => alias && ts.isUnionTypeNode(alias.type) ? alias.type.types
  : alias && ts.isTypeLiteralNode(alias.type) ? [alias.type] : [];

// One element's doc on one node.
const checkDoc = (where, node, element) => {
  if (!node) return fail(where, 'no declaration');
  const blocks = ts.getJSDocCommentsAndTags(node).filter(ts.isJSDoc);
  const source = node.getSourceFile();
  const words = wordsOf(element.doc);
  if (words.length === 0 && !element.deprecated) {
    if (blocks.length !== 0) fail(where, 'a JSDoc block without a doc');
    return;
  }
  if (blocks.length !== 1) return fail(where, `${blocks.length} JSDoc blocks`);
  const text = source.text.slice(blocks[0].pos, blocks[0].end);
  const lines = text.split('\n');
  const indent = lines[lines.length - 1].replace(/\*\/$/, '').replace(/ $/, '');
  if (lines.length < 3 || lines[0] !== '/**' || lines[lines.length - 1] !== indent + ' */' ||
      lines.slice(1, -1).some((l) => l !== indent + ' *' && !l.startsWith(indent + ' * '))) {
    fail(where, `a block not of " * " lines: ${JSON.stringify(text.slice(0, 200))}`);
  }
  if (/[\u0000-\u0008\u000b-\u001f\u007f-\u009f\u2028\u2029]/u.test(text)) {
    fail(where, `a line break or control character in the block: ${JSON.stringify(text.slice(0, 200))}`);
  }
  let at = 0;
  for (const w of words) {
    const found = text.indexOf(w, at);
    if (found < 0) return fail(where, `the word ${JSON.stringify(w.slice(0, 80))} is missing`);
    at = found + w.length;
  }
  if ((ts.getJSDocDeprecatedTag(node) !== undefined) !== element.deprecated) {
    fail(where, element.deprecated ? 'no @deprecated' : 'an @deprecated');
  }
};

const cases = fs.readdirSync(dir).filter((d) => d.startsWith('case-')).sort();
if (cases.length === 0) fail(dir, 'no cases');
for (const c of cases) {
  const { base, elements } = JSON.parse(fs.readFileSync(path.join(dir, c, 'manifest.json'), 'utf8'));
  const files = {};
  for (const f of fs.readdirSync(path.join(dir, base, 'ts'))) {
    const source = parse(path.join(dir, c, 'ts', f));
    const printed = printer.printFile(source);
    if (printed !== printer.printFile(parse(path.join(dir, base, 'ts', f)))) {
      fail(`${c}/ts/${f}`, 'its code differs from the output without comments');
    }
    files[f] = source;
  }
  const types = files['types.ts'];
  const isAlias = ts.isTypeAliasDeclaration;
  const isEnumLike = (s) => ts.isEnumDeclaration(s) || ts.isVariableStatement(s);
  const serverMethods = statement(types, 'ServerMethods', isAlias);
  const exports = ['http_client.ts', 'nostr_client.ts'].map((f) =>
    [f, files[f].statements.find(ts.isExportAssignment)]);
  for (const e of elements) {
    const at = `${c} ${e.kind} ${e.name ?? ''}`;
    switch (e.kind) {
      case 'service':
        checkDoc(`${at} in types.ts`, serverMethods, e);
        for (const [f, exp] of exports) checkDoc(`${at} in ${f}`, exp, e);
        break;
      case 'method':
        if (!e.batch) checkDoc(`${at} in types.ts`, memberOf(typeLiteral(serverMethods), e.name), e);
        checkDoc(`${at} in http_client.ts`, memberOf(clientObject(exports[0][1]), e.name), e);
        if (e.nostr) checkDoc(`${at} in nostr_client.ts`, memberOf(clientObject(exports[1][1]), e.name), e);
        break;
      case 'message':
        checkDoc(at, statement(types, e.name, isAlias), e);
        break;
      case 'field':
        checkDoc(`${at} of ${e.message}`, memberOf(typeLiteral(statement(types, e.message, isAlias)), e.name), e);
        break;
      case 'enum': {
        const s = statement(types, e.name, isEnumLike);
        checkDoc(at, s, e);
        if (s && ts.isVariableStatement(s)) checkDoc(`${at} (type)`, statement(types, e.name, isAlias), e);
        break;
      }
      case 'value': {
        const s = statement(types, e.enum, isEnumLike);
        checkDoc(`${at} of ${e.enum}`, s && (ts.isEnumDeclaration(s) ? memberOf(s, e.name) : memberOf(constObject(s), e.name)), e);
        break;
      }
      case 'oneof':
        checkDoc(at, statement(types, e.name, isAlias), e);
        break;
      case 'member': {
        const s = statement(types, e.tagType, isEnumLike);
        checkDoc(`${at} tag of ${e.oneof}`, s && (ts.isEnumDeclaration(s) ? memberOf(s, e.tagValue) : memberOf(constObject(s), e.tagValue)), e);
        const alternative = alternatives(statement(types, e.oneof, isAlias)).find((t) => memberOf(t, e.name));
        checkDoc(`${at} of ${e.oneof}`, memberOf(alternative, e.name), e);
        break;
      }
      default:
        fail(at, 'an unknown kind');
    }
  }
}
if (failures.length > 0) {
  console.error(failures.slice(0, 40).join('\n'));
  console.error(`${failures.length} failures`);
  process.exit(1);
}
console.log(`${cases.length} cases: every output parses as without comments and holds every doc`);
