// The document against what the generated code does, for each DIR (the
// compiled types.js and express_server.js of one schema beside its
// openapi.json, with express and cors in DIR/node_modules):
//   - every message and oneof group: at least 50 bodies (valid instances and
//     mutants) on which its validator in types.js and the document's schema
//     give the same verdict;
//   - the generated Express server on loopback, with handlers that answer
//     valid outputs and DIR as its staticFiles: GET /openapi.json answers the
//     document; for every operation, requests with such bodies, route
//     parameters and query items; the server refuses a request exactly when
//     the document does, and every answer is valid by the document (by the
//     answer of its HTTP status, when the document lists the statuses of
//     http_status); every ERROR answer, a batch's ERROR entries too, is valid
//     by the document's error schema and has the code invalid_argument; an
//     answered request was served by the operation the document matches
//     its path with (concrete paths before templated ones).
// With OPENAPI_ROUTES_ONLY=1 only the last, one valid request per
// operation (for a run on Express 5, whose query parser differs).
//   node conformance.mjs DIR...
import fs from 'node:fs'
import http from 'node:http'
import path from 'node:path'
import { pathToFileURL } from 'node:url'
import {
    addDocument, answerErrors, errorAnswerErrors, errorAnswersOf, findOperation, newAjv, operations, requestErrors,
    schemaRef,
} from './schemas.mjs'
import { bodies, instance, rng } from './instances.mjs'

// Express's error handler logs nothing under test (a body that is no JSON).
process.env.NODE_ENV = 'test'

const perKind = 50
const routesOnly = process.env.OPENAPI_ROUTES_ONLY === '1'
const ajv = newAjv()
let failures = 0
const fail = (what) => {
    failures++
    if (failures <= 50) console.error(what)
}

// The guards let every request through and the handlers never fail, so an
// ERROR answer (of a request or of one operation of a batch) is a refusal by
// the request checks.
const refusal = (answer) => answer?.status === 'ERROR'

// A reference to a place of the document, for instance().
const localRef = (keys) => '#/' + keys.map((k) => String(k).replaceAll('~', '~0').replaceAll('/', '~1')).join('/')

// The generated server, listening on a free loopback port.
async function serve(createServer, methods, doc, staticFiles) {
    const opts = {
        metricsCallback: () => {}, logger: { log: () => {}, error: () => {} }, allowNotImplementedMethods: true, staticFiles,
    }
    for (const name of Object.keys(doc.components.securitySchemes)) opts[`${name}AuthGuard`] = async () => ({})
    const server = createServer(methods, opts)
    const original = http.Server.prototype.listen
    const port = await new Promise((resolve) => {
        http.Server.prototype.listen = function (...args) {
            http.Server.prototype.listen = original
            return original.call(this, 0, '127.0.0.1', () => resolve(this.address().port))
        }
        server.Listen(0)
    })
    return { base: `http://127.0.0.1:${port}`, close: () => server.Close() }
}

async function send(base, method, url, bodyText) {
    const res = await fetch(base + url, {
        method: method.toUpperCase(),
        headers: bodyText === undefined ? { authorization: 'x' } : { authorization: 'x', 'content-type': 'application/json' },
        body: bodyText,
    })
    const text = await res.text()
    let answer
    try { answer = JSON.parse(text) } catch { answer = undefined }
    return { status: res.status, answer }
}

// The output schema of an operation's OK answer (null without output fields):
// the 200 answer, or its first alternative beside the ERROR answer.
const outputOf = (op) => {
    const answer = op.operation.responses['200'].content['application/json'].schema
    const ok = answer.oneOf ? answer.oneOf[0] : answer
    return ok.allOf ? ok.allOf[0] : null
}

// Route parameter values and query texts worth sending.
const paramValues = ['p1', 'a b', 'a/b?c=1', 'ünï']
const queries = [
    ['', {}], ['?%s=a', { '%s': 'a' }], ['?%s=', { '%s': '' }], ['?%s=a&%s=b', { '%s': ['a', 'b'] }],
    ['?%s[x]=1', { '%s': { x: '1' } }], ['?unknown_item=1', { unknown_item: '1' }],
]

async function checkDir(dir) {
    const doc = JSON.parse(fs.readFileSync(path.join(dir, 'openapi.json'), 'utf8'))
    const id = addDocument(ajv, doc)
    // A document of http_status lists the error answers beside 200.
    const httpStatus = doc.components.responses !== undefined
    const Types = await import(pathToFileURL(path.join(dir, 'types.js')))
    const { default: createServer } = await import(pathToFileURL(path.join(dir, 'express_server.js')))
    const name = path.basename(dir)
    let seed = 1

    // The validators and the schemas, kind by kind: the enums by their
    // checks on their own values and on others.
    let kinds = 0
    for (const kind of routesOnly ? [] : Object.keys(doc.components.schemas)) {
        if (kind === 'ResultError') continue  // the answers', no validator's
        const enumCheck = Types[`enumCheck${kind}`]
        if (typeof enumCheck === 'function') {
            const check = ajv.getSchema(schemaRef(id, ['components', 'schemas', kind]))
            for (const value of [...Object.values(Types[kind]), ...Object.keys(Types[kind]).map((k) => k.toLowerCase()), '', 'x', 0, null, true, [], {}]) {
                if (enumCheck(value) !== check(value)) fail(`${name} ${kind}: ${JSON.stringify(value)}: enumCheck ${enumCheck(value)}`)
            }
            continue
        }
        const validate = Types[`${kind}Validate`]
        kinds++
        const check = ajv.getSchema(schemaRef(id, ['components', 'schemas', kind]))
        const texts = bodies(doc, { $ref: `#/components/schemas/${kind}` }, perKind + 10, seed++)
        if (texts.length < perKind) fail(`${name} ${kind}: only ${texts.length} bodies`)
        let refused = 0
        for (const text of texts) {
            const value = JSON.parse(text)
            const byValidator = validate(value) === null
            const byDocument = check(value)
            if (!byValidator) refused++
            if (byValidator !== byDocument) {
                fail(`${name} ${kind}: ${text}\n  validator ${byValidator ? 'accepts' : 'refuses: ' + validate(value).message}, document ${byDocument ? 'accepts' : 'refuses: ' + ajv.errorsText(check.errors)}`)
            }
        }
        if (refused === 0 || refused === texts.length) fail(`${name} ${kind}: ${refused} of ${texts.length} refused`)
    }

    // The server: handlers answer valid outputs.
    const ops = operations(doc)
    const r = rng(7)
    const methods = {}
    let reached
    for (const op of ops) {
        const out = outputOf(op)
        methods[op.operation.operationId] = async () => {
            reached = op.operation.operationId
            return out ? instance(doc, out, r) : undefined
        }
    }
    // Methods the document leaves out still run in batches.
    for (const op of ops) {
        const entry = op.operation.requestBody?.content['application/json'].schema.properties?.requests?.items
        for (const alt of entry?.oneOf ?? []) {
            const sub = alt.properties.rpcName.const
            methods[sub] ??= async () => undefined
        }
    }
    // The folder of the document is the server's staticFiles: it serves the
    // document too.
    const server = await serve(createServer, methods, doc, dir)
    let requests = 0
    try {
        const served = await fetch(`${server.base}/openapi.json`)
        if (served.headers.get('content-type')?.toLowerCase() !== 'application/json; charset=utf-8' ||
            await served.text() !== fs.readFileSync(path.join(dir, 'openapi.json'), 'utf8')) {
            fail(`${name}: /openapi.json is not served as the document`)
        }
        for (const op of ops) {
            const names = [...op.path.matchAll(/\{([^}]*)\}/g)].map((m) => m[1])
            const items = (op.operation.parameters ?? []).filter((p) => p.in === 'query').map((p) => p.name)
            const batch = op.operation.requestBody?.content['application/json'].schema.properties?.requests
            const limitation = op.method === 'get' && (op.operation.description ?? '').includes('"invalid request body"')
            const one = async (params, queryText, query, bodyText) => {
                let url = op.path
                for (const n of names) url = url.replace(`{${n}}`, encodeURIComponent(params[n]))
                reached = undefined
                const sent = await send(server.base, op.method, url + queryText, bodyText)
                const answer = sent.answer
                const status = sent.status
                requests++
                const body = bodyText === undefined ? undefined : JSON.parse(bodyText)
                const docErrors = requestErrors(ajv, id, op, { params, query, body })
                const what = `${name} ${op.method} ${url}${queryText} ${bodyText ?? ''}`
                if (status !== 200 && !httpStatus) {
                    // Express's JSON parser refuses a body that is no object or array.
                    if (status !== 400 || docErrors.length === 0) fail(`${what}: HTTP ${status}`)
                    return
                }
                const answerProblems = answerErrors(ajv, id, op, answer, status)
                if (answerProblems.length) fail(`${what}: ${JSON.stringify(sent.answer)}: ${answerProblems}`)
                // Every ERROR answer is a refusal of the request checks.
                for (const error of errorAnswersOf(answer)) {
                    const problems = errorAnswerErrors(ajv, id, error)
                    if (error.code !== 'invalid_argument') problems.push(`code ${error.code}, not invalid_argument`)
                    if (problems.length) fail(`${what}: ${problems.join('; ')}`)
                }
                // The route that answered serves the document's operation of the path.
                if (answer?.status === 'OK') {
                    const expected = findOperation(ops, op.method, url)?.op.operation.operationId
                    const served = batch && Array.isArray(answer.responses) ? op.operation.operationId : reached
                    if (served !== expected) fail(`${what}: served by ${served}, the document's operation is ${expected}`)
                }
                let refused = refusal(answer)
                if (batch?.items && answer?.status === 'OK') {
                    // Each operation is answered in its place: a refused one
                    // is one the document refuses.
                    const entry = ajv.getSchema(schemaRef(id, [...op.body, 'properties', 'requests', 'items']))
                    body.requests.forEach((e, i) => {
                        const byChecks = refusal(answer.responses[i])
                        if (byChecks === entry(e)) fail(`${what}: operation ${i} answered ${JSON.stringify(answer.responses[i])}`)
                        refused ||= byChecks
                    })
                } else if (batch && answer?.status === 'OK') {
                    refused ||= answer.responses.some(refusal)
                }
                if (limitation && refused && answer.reason === 'invalid request body') return
                if (refused !== (docErrors.length > 0)) fail(`${what}: answered ${JSON.stringify(answer)}, document: ${docErrors.join('; ') || 'valid'}`)
            }
            const params = Object.fromEntries(names.map((n, i) => [n, paramValues[i % paramValues.length]]))
            const bodyTexts = []
            if (batch) {
                // Batches of valid and mutated operations, of every size up to 11.
                const entries = batch.items
                    ? bodies(doc, { $ref: localRef([...op.body, 'properties', 'requests', 'items']) }, 40, seed++)
                        .filter((t) => { const v = JSON.parse(t); return v !== null && typeof v === 'object' && !Array.isArray(v) })
                    : ['{"rpcName":"Anything"}', '{}']
                for (let size = 0, at = 0; size <= 11; size++, at += size) {
                    const chosen = Array.from({ length: size }, (_, k) => entries[(at + k) % entries.length]).filter(Boolean)
                    bodyTexts.push(`{"requests":[${chosen.join(',')}]}`)
                }
                bodyTexts.push('{}', '{"requests":{}}', '{"requests":[null]}', '[]')
            } else if (op.body) {
                bodyTexts.push(...bodies(doc, { $ref: localRef(op.body) }, 30, seed++))
            } else {
                bodyTexts.push(undefined)
            }
            if (routesOnly) {
                await one(params, '', {}, bodyTexts[0])
                continue
            }
            for (const bodyText of bodyTexts) await one(params, '', {}, bodyText)
            const valid = bodyTexts[0]
            for (const item of items) {
                for (const [text, query] of queries) {
                    const q = JSON.parse(JSON.stringify(query).replaceAll('%s', item))
                    await one(params, text.replaceAll('%s', encodeURIComponent(item)), q, valid)
                }
            }
            for (const value of paramValues) {
                await one(Object.fromEntries(names.map((n) => [n, value])), '', {}, valid)
            }
        }
    } finally {
        server.close()
    }
    console.log(`${name}: ${kinds} message kinds, ${requests} requests`)
}

for (const dir of process.argv.slice(2)) await checkDir(dir)
console.log(`${failures} failures`)
process.exit(failures ? 1 : 0)
