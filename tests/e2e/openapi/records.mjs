// Checks the requests and answers that record.mjs wrote against the
// documents: every answer of an operation is valid by the document; a
// request the document refuses is answered ERROR (a batch: the refused
// operations ERROR); a request it accepts is not refused by the request
// checks. The document of a record is openapi.json beside its test file.
//   node records.mjs RECORD_FILE
import fs from 'node:fs'
import path from 'node:path'
import { addDocument, answerErrors, findOperation, newAjv, operations, requestErrors, schemaRef } from './schemas.mjs'

// Answers that break the document on purpose: a handler that returns a
// value of the wrong type, for the client's result check to find.
const brokenOnPurpose = [{ test: 'express.test.js', url: '/products/broken' }]

// What the request checks answer when they refuse.
const refusedByChecks = (answer) => answer?.status === 'ERROR' &&
    (['invalid request body', 'invalid params or query', 'unkown rpcName'].includes(answer.reason) || /::root\./.test(answer.reason))

const ajv = newAjv()
const documents = new Map()
const documentOf = (test) => {
    const file = path.join(path.dirname(test), 'openapi.json')
    if (!documents.has(file)) {
        const doc = JSON.parse(fs.readFileSync(file, 'utf8'))
        documents.set(file, { doc, id: addDocument(ajv, doc), ops: operations(doc) })
    }
    return documents.get(file)
}

let failures = 0, checked = 0, other = 0, onPurpose = 0
const fail = (what) => { failures++; console.error(what) }

for (const line of fs.readFileSync(process.argv[2], 'utf8').split('\n').filter(Boolean)) {
    const rec = JSON.parse(line)
    const { id, ops } = documentOf(rec.test)
    const url = new URL(rec.url, 'http://x')
    const found = findOperation(ops, rec.method, url.pathname)
    if (!found) { other++; continue }  // static files, unknown paths
    checked++
    const { op, params } = found
    const what = `${path.basename(rec.test)} ${rec.method} ${rec.url}`
    if (rec.status !== 200 || !rec.json) { fail(`${what}: HTTP ${rec.status}`); continue }
    const answer = JSON.parse(rec.answer)
    const problems = answerErrors(ajv, id, op, answer)
    const expected = brokenOnPurpose.some((b) => rec.test.endsWith(b.test) && url.pathname === b.url)
    if (expected) {
        onPurpose++
        if (problems.length === 0 && answer.status === 'OK') fail(`${what}: the broken answer passes`)
    } else if (problems.length) {
        fail(`${what}: ${rec.answer}: ${problems}`)
    }
    const docErrors = requestErrors(ajv, id, op, { params, query: rec.query, body: rec.body })
    const batch = op.operation.requestBody?.content['application/json'].schema.properties?.requests
    if (batch && answer.status === 'OK') {
        rec.body.requests.forEach((entry, i) => {
            const entryValid = batch.items ? ajv.getSchema(schemaRef(id, [...op.body, 'properties', 'requests', 'items']))(entry) : false
            const response = answer.responses[i]
            if (!entryValid && response.status !== 'ERROR') fail(`${what}: operation ${i} ${JSON.stringify(entry)} answered OK`)
            if (entryValid && refusedByChecks(response)) fail(`${what}: operation ${i} ${JSON.stringify(entry)} refused: ${response.reason}`)
        })
        continue
    }
    if (docErrors.length && answer.status !== 'ERROR') fail(`${what}: answered OK, the document refuses: ${docErrors}`)
    const limitation = op.method === 'get' && (op.operation.description ?? '').includes('"invalid request body"') &&
        answer.reason === 'invalid request body'
    if (!docErrors.length && refusedByChecks(answer) && !limitation) fail(`${what}: refused (${answer.reason}), the document accepts`)
}
console.log(`${checked} answers of operations checked (${onPurpose} broken on purpose), ${other} other answers, ${failures} failures`)
if (checked === 0) fail('no answer recorded')
process.exit(failures ? 1 : 0)
