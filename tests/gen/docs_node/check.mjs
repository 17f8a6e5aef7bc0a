// Checks the cases of write_cases.cpp, one folder each:
//   - client.md rendered by markdown-it, raw HTML and every link allowed so
//     that only the document's own escaping keeps them out, has the HTML
//     elements of plain.md (the same schema without comments and deprecated
//     marks), attributes and heading texts included, paragraphs and line
//     breaks aside: no element, link, heading, list item or table cell of a
//     comment's making, no raw HTML; and its text shows each comment;
//   - openapi.json parses, is laid out as JSON.stringify writes it, is valid
//     OpenAPI 3.1 and holds each comment as the description of its schema,
//     property or operation (the first line with text the summary), with
//     deprecated: true where the element is deprecated.
//   node check.mjs CASE_DIR...
import fs from 'node:fs'
import path from 'node:path'
import MarkdownIt from 'markdown-it'
import { Validator } from '@seriousme/openapi-schema-validator'

const md = new MarkdownIt({ html: true })
md.validateLink = () => true
const validator = new Validator()

let failed = 0
const fail = (where, what) => {
    failed++
    console.error(`${where}: ${what}`)
}

const decoder = new TextDecoder('utf-8')
const bytesOf = (hex) => Uint8Array.from(hex.match(/../g) ?? [], (h) => parseInt(h, 16))
// Runs of U+FFFD as one: decoders differ in how many an invalid sequence gives.
const oneReplacement = (s) => s.replace(/\uFFFD+/g, '\uFFFD')

// The comment as JSON holds it: invalid UTF-8 replaced.
const jsonText = (doc) => oneReplacement(decoder.decode(bytesOf(doc.hex)))

// The comment as client.md shows it: control characters replaced, blanks
// and line ends (CR, U+2028 and U+2029 too) one blank.
const shownText = (doc) =>
    oneReplacement(
        decoder
            .decode(bytesOf(doc.hex))
            .replace(/[\r\u2028\u2029]/g, ' ')
            .replace(/[\u0000-\u0008\u000b-\u001f\u007f-\u009f]/g, '\uFFFD'),
    )
        .replace(/[ \t\n]+/g, ' ')
        .trim()

// The rendered HTML's elements: each tag with its attributes, paragraphs and
// line breaks left out, and the text of every heading.
function structure(html) {
    const tags = [...html.matchAll(/<\/?([a-z][a-z0-9]*)[^>]*>/gi)]
        .filter((m) => !['p', 'br'].includes(m[1].toLowerCase()))
        .map((m) => m[0])
    const headings = [...html.matchAll(/<h([1-6])[^>]*>(.*?)<\/h\1>/gs)].map((m) => m[0])
    return { tags, headings }
}

// The text a reader sees, blanks and line ends one blank.
const seenText = (html) =>
    oneReplacement(
        html
            .replace(/<[^>]*>/g, ' ')
            .replace(/&(lt|gt|quot|amp);/g, (_, e) => ({ lt: '<', gt: '>', quot: '"', amp: '&' })[e]),
    )
        .replace(/[ \t\n]+/g, ' ')

function* elements(docs) {
    yield ['the service', docs.service]
    for (const [name, doc] of Object.entries(docs.methods)) yield [`method ${name}`, doc]
    for (const kind of ['messages', 'oneofs', 'enums']) {
        for (const [name, e] of Object.entries(docs[kind])) {
            yield [`${kind} ${name}`, e.doc]
            for (const [member, doc] of Object.entries(e.fields ?? e.values)) yield [`${kind} ${name}.${member}`, doc]
        }
    }
}

function checkClientMd(where, text, plainText, docs) {
    const tokens = md.parse(text, {}).flatMap((t) => [t, ...(t.children ?? [])])
    const html = md.render(text)
    for (const t of tokens) {
        if (t.type === 'html_block' || t.type === 'html_inline') fail(where, `raw HTML ${JSON.stringify(t.content.slice(0, 80))}`)
    }
    if (/<script|<img|<iframe|href="\s*javascript:/i.test(html)) fail(where, 'an HTML element or link of a comment')
    const got = structure(html)
    const want = structure(md.render(plainText))
    for (const part of ['tags', 'headings']) {
        const at = want[part].findIndex((x, i) => x !== got[part][i])
        if (at >= 0 || got[part].length !== want[part].length) {
            const i = at >= 0 ? at : Math.min(got[part].length, want[part].length)
            fail(where, `${part} differ at ${i}: ${JSON.stringify(got[part][i])} for ${JSON.stringify(want[part][i])}`)
        }
    }
    const seen = seenText(html)
    for (const [element, doc] of elements(docs)) {
        const shown = shownText(doc)
        if (shown && !seen.includes(shown)) fail(where, `${element}: its comment is not shown: ${JSON.stringify(shown.slice(0, 200))}`)
    }
}

// The description a comment gives and the deprecated mark, on o.
function expectDoc(where, o, doc, { more = false } = {}) {
    if (o === undefined) return fail(where, 'missing')
    const text = jsonText(doc)
    const description = o.description === undefined ? undefined : oneReplacement(o.description)
    if (text === '') {
        if (description !== undefined && !more) fail(where, `description ${JSON.stringify(description)} without a comment`)
    } else if (!(description === text || (more && description?.startsWith(text + '\n\n')))) {
        fail(where, `description ${JSON.stringify(description)} for ${JSON.stringify(text)}`)
    }
    if ((o.deprecated === true) !== doc.deprecated) fail(where, `deprecated is ${o.deprecated}`)
}

async function checkOpenApi(where, text, docs) {
    let doc
    try {
        doc = JSON.parse(text)
    } catch (e) {
        return fail(where, `does not parse: ${e.message}`)
    }
    if (JSON.stringify(doc, null, 2) + '\n' !== text) fail(where, 'not laid out as JSON.stringify(doc, null, 2)')
    const result = await validator.validate(doc)
    if (!result.valid) fail(where, `not valid OpenAPI: ${JSON.stringify(result.errors).slice(0, 1000)}`)
    const service = jsonText(docs.service)
    if (oneReplacement(doc.info.description ?? '') !== service) fail(where, `info.description ${JSON.stringify(doc.info.description)}`)
    const operations = new Map()
    for (const item of Object.values(doc.paths)) {
        for (const op of Object.values(item)) operations.set(op.operationId, op)
    }
    for (const [name, d] of Object.entries(docs.methods)) {
        const op = operations.get(name)
        if (!op) continue // a stream, or an HTTP method OpenAPI has not
        expectDoc(`${where}: operation ${name}`, op, d, { more: true })
        const first = jsonText(d)
            .split('\n')
            .map((l) => l.replace(/^[ \t]+|[ \t]+$/g, ''))
            .find((l) => l !== '')
        if (oneReplacement(op.summary) !== (first ?? name)) fail(`${where}: operation ${name}`, `summary ${JSON.stringify(op.summary)}`)
    }
    const schemas = doc.components.schemas
    for (const kind of ['messages', 'oneofs', 'enums']) {
        for (const [name, e] of Object.entries(docs[kind])) {
            const schema = schemas[name]
            expectDoc(`${where}: schema ${name}`, schema, e.doc)
            if (kind === 'enums') continue
            for (const [field, d] of Object.entries(e.fields)) {
                const property =
                    kind === 'messages'
                        ? schema?.properties?.[field]
                        : schema?.oneOf?.find((alt) => alt.properties[field])?.properties[field]
                expectDoc(`${where}: schema ${name} property ${field}`, property, d)
            }
        }
    }
}

const dirs = process.argv.slice(2)
for (const dir of dirs) {
    const where = path.basename(dir)
    const strict = new TextDecoder('utf-8', { fatal: true })
    const read = (name) => strict.decode(fs.readFileSync(path.join(dir, name)))
    try {
        read('client.md')
        if (fs.existsSync(path.join(dir, 'openapi.json'))) read('openapi.json')
    } catch {
        fail(where, 'an output is not UTF-8')
        continue
    }
    const docs = JSON.parse(read('docs.json'))
    checkClientMd(`${where}/client.md`, read('client.md'), read('plain.md'), docs)
    if (fs.existsSync(path.join(dir, 'openapi.json'))) await checkOpenApi(`${where}/openapi.json`, read('openapi.json'), docs)
}
console.log(`${dirs.length} cases checked, ${failed} failures`)
process.exit(failed ? 1 : 0)
