// Checks openapi.json documents, all in this one process:
//   - the layout: two blanks per level, as JSON.stringify(doc, null, 2) writes it;
//   - valid OpenAPI 3.1 by @seriousme/openapi-schema-validator;
//   - every schema of components and of every operation compiles with ajv
//     (JSON Schema 2020-12, strict), and every $ref resolves;
//   - every route parameter of a path is a required path parameter of each
//     of its operations, and operationIds are unique;
//   - the ERROR answers of every operation: one with a code of the set, its
//     field and detail together; without http_status in the 200 answer, with
//     it (the FILEs after --http-status) each code at its own status only.
//   node documents.mjs FILE... [--http-status FILE...]
import fs from 'node:fs'
import { Validator } from '@seriousme/openapi-schema-validator'
import { addDocument, codeStatus, newAjv, operations, schemaRef } from './schemas.mjs'

const validator = new Validator()
const ajv = newAjv()
let failed = 0
const fail = (file, what) => {
    failed++
    console.error(`${file}: ${what}`)
}

// Answers and whether each is valid: by the 200 answer without http_status,
// by the answer of its code's status with it.
const error = (code, more) => ({ status: 'ERROR', reason: 'r', code, ...more })
const errorCases = [
    ...Object.keys(codeStatus).map((code) => [error(code), code]),
    [error('invalid_argument', { field: 'lines[2].qty', detail: 'is not a number' }), 'invalid_argument'],
    [error('invalid_argument', { field: 'lines[2].qty' }), null],
    [error('invalid_argument', { detail: 'is not a number' }), null],
    [{ status: 'ERROR', reason: 'r' }, null],
    [error('gone'), null],
    [error('not_found', { reason: 1 }), null],
]
const statuses = ['200', ...[...new Set(Object.values(codeStatus))].sort()].map(String)

// The problems of an operation's ERROR answers.
function errorAnswerProblems(id, op, httpStatus) {
    const problems = []
    const listed = Object.keys(op.answers)
    if (JSON.stringify(listed) !== JSON.stringify(httpStatus ? statuses : ['200'])) problems.push(`answers ${listed}`)
    for (const [answer, code] of errorCases) {
        for (const status of listed) {
            const valid = ajv.getSchema(schemaRef(id, op.answers[status]))(answer)
            const expected = code !== null && (httpStatus ? String(codeStatus[code]) === status : status === '200')
            if (valid !== expected) problems.push(`HTTP ${status} ${valid ? 'accepts' : 'refuses'} ${JSON.stringify(answer)}`)
        }
    }
    return problems
}

const args = process.argv.slice(2)
const statusFrom = args.includes('--http-status') ? args.indexOf('--http-status') : args.length
const files = args.filter((a) => a !== '--http-status')
for (const [at, file] of files.entries()) {
    const httpStatus = at >= statusFrom
    const text = fs.readFileSync(file, 'utf8')
    const doc = JSON.parse(text)
    if (JSON.stringify(doc, null, 2) + '\n' !== text) fail(file, 'not laid out as JSON.stringify(doc, null, 2)')
    const result = await validator.validate(doc)
    if (!result.valid) fail(file, `not valid OpenAPI: ${JSON.stringify(result.errors).slice(0, 2000)}`)
    if (doc.openapi !== '3.1.0') fail(file, `openapi is ${doc.openapi}`)
    try {
        const id = addDocument(ajv, doc)
        for (const name of Object.keys(doc.components.schemas)) ajv.getSchema(schemaRef(id, ['components', 'schemas', name]))
        const ids = new Set()
        for (const op of operations(doc)) {
            if (ids.has(op.operation.operationId)) fail(file, `operationId ${op.operation.operationId} twice`)
            ids.add(op.operation.operationId)
            for (const p of op.pointers) ajv.getSchema(schemaRef(id, p))
            for (const problem of errorAnswerProblems(id, op, httpStatus)) fail(file, `${op.method} ${op.path}: ${problem}`)
            const names = [...op.path.matchAll(/\{([^}]*)\}/g)].map((m) => m[1])
            const declared = (op.operation.parameters ?? []).filter((p) => p.in === 'path' && p.required === true)
            if (JSON.stringify([...new Set(names)].sort()) !== JSON.stringify(declared.map((p) => p.name)))
                fail(file, `${op.method} ${op.path}: path parameters ${JSON.stringify(declared)}`)
        }
    } catch (e) {
        fail(file, `a schema does not compile: ${e.message}`)
    }
}
console.log(`${files.length} documents checked (${files.length - statusFrom} with http_status), ${failed} failures`)
process.exit(failed ? 1 : 0)
