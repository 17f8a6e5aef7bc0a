// Checks the requests and answers that record.mjs wrote against the
// documents: every answer of an operation is valid by the document's answer
// of its HTTP status; every ERROR answer (a batch's ERROR entries too) by its
// error schema, with the code invalid_argument where the request checks
// refused; a request the document refuses is answered ERROR (a batch: the
// refused operations ERROR); a request it accepts is not refused by the
// request checks. The documents of a record are openapi.json beside its
// test file and in the folders beside it (a test may run several servers);
// the one with the record's route is taken.
//   node records.mjs RECORD_FILE
import fs from 'node:fs'
import path from 'node:path'
import {
    addDocument, answerErrors, errorAnswerErrors, errorAnswersOf, findOperation, newAjv, operations, requestErrors, schemaRef,
} from './schemas.mjs'

// Answers that break the document on purpose: a handler that returns a
// value of the wrong type, for the client's result check to find.
const brokenOnPurpose = ['/products/broken']

// What the request checks answer when they refuse.
const refusedByChecks = (answer) => answer?.status === 'ERROR' &&
    (['invalid request body', 'invalid params or query', 'unkown rpcName'].includes(answer.reason) || /::root\./.test(answer.reason))

const ajv = newAjv()
const documents = new Map()
const documentsOf = (test) => {
    const dir = path.dirname(test)
    const files = [path.join(dir, 'openapi.json'), ...fs.readdirSync(dir, { withFileTypes: true })
        .filter((e) => e.isDirectory() && fs.existsSync(path.join(dir, e.name, 'openapi.json')))
        .map((e) => path.join(dir, e.name, 'openapi.json'))]
    return files.map((file) => {
        if (!documents.has(file)) {
            const doc = JSON.parse(fs.readFileSync(file, 'utf8'))
            documents.set(file, { doc, id: addDocument(ajv, doc), ops: operations(doc) })
        }
        return documents.get(file)
    })
}

let failures = 0, checked = 0, other = 0, onPurpose = 0
const fail = (what) => { failures++; console.error(what) }

for (const line of fs.readFileSync(process.argv[2], 'utf8').split('\n').filter(Boolean)) {
    const rec = JSON.parse(line)
    const url = new URL(rec.url, 'http://x')
    const [id, found] = documentsOf(rec.test).map((d) => [d.id, findOperation(d.ops, rec.method, url.pathname)])
        .find(([, f]) => f) ?? []
    // Static files, unknown paths; and Express's own 404 for a route of
    // another server (the generated routes never answer 404; that the
    // document's routes are served, conformance.mjs checks).
    if (!found || (rec.status === 404 && !rec.json)) { other++; continue }
    checked++
    const { op, params } = found
    const what = `${path.basename(rec.test)} ${rec.method} ${rec.url}`
    if (!rec.json) { fail(`${what}: HTTP ${rec.status}, not JSON`); continue }
    const answer = JSON.parse(rec.answer)
    const problems = answerErrors(ajv, id, op, answer, rec.status)
    for (const error of errorAnswersOf(answer)) {
        problems.push(...errorAnswerErrors(ajv, id, error))
        if (refusedByChecks(error) && error.code !== 'invalid_argument') problems.push(`refused with the code ${error.code}`)
    }
    const expected = brokenOnPurpose.includes(url.pathname)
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
