// The well-known types between the generated Go client (the program of
// wkt/main.go, path in E2E_WKT_CLIENT) and the generated Express server (on
// the Express major version in E2E_EXPRESS), generated with the plug-in
// parameter in E2E_WKT_PARAMS: the rows of the Go table arrive in the
// handler exactly as the table writes them and come back to Go unchanged;
// near misses sent as text are refused by the server and by the schemas of
// openapi.json (compiled by the conformance code, E2E_OPENAPI_SCHEMAS), and
// the edge values beside them accepted by both.
import { test, before, after } from 'node:test'
import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import { createRequire } from 'node:module'
import fs from 'node:fs'
import { fileURLToPath, pathToFileURL } from 'node:url'
import { promisify } from 'node:util'
import createServer from './express_server.js'
import type * as Types from './types.js'
import { serveOnLoopback } from './loopback.js'

const client = process.env.E2E_WKT_CLIENT as string
const params = process.env.E2E_WKT_PARAMS ?? ''

type Row = { name: string, arrives: unknown, answer: unknown }
type Outcome = { row: string, error?: string, same: boolean, got?: string }
type Arrival = { rpcName: string, body: unknown }

// The conformance code's compiled schemas of openapi.json.
type Operation = { path: string, method: string }
type Schemas = {
    newAjv: () => unknown
    addDocument: (ajv: unknown, doc: unknown) => string
    operations: (doc: unknown) => Operation[]
    requestErrors: (ajv: unknown, id: string, op: Operation, request: { body: unknown }) => string[]
    answerErrors: (ajv: unknown, id: string, op: Operation, answer: unknown) => string[]
}
let schemas: Schemas
let ajv: unknown
let docId: string
let ops: Operation[]
const operation = (route: string) => ops.find((op) => op.method === 'post' && op.path === route) as Operation

const run = async (...args: string[]) =>
    (await promisify(execFile)(client, args)).stdout.trim().split('\n').map((line) => JSON.parse(line))

let rows: Row[] = []
let outcomes: Outcome[] = []
// What each credential's calls brought to the handlers, and the last
// refusal the server logged.
const arrivals = new Map<string, Arrival[]>()
let logged = ''
let server: Awaited<ReturnType<typeof serveOnLoopback>>

// Each handler records the body under the row's name and answers the row's
// answer, or else the body.
const echo = (rpcName: string) => async ({ ctx, req }: { ctx: Types.RowContext, req: unknown }) => {
    const seen = arrivals.get(ctx.row) ?? []
    seen.push({ rpcName, body: JSON.parse(JSON.stringify(req)) })
    arrivals.set(ctx.row, seen)
    const answer = rows.find((r) => r.name === ctx.row)?.answer
    return (answer ?? req) as never
}

before(async () => {
    schemas = await import(pathToFileURL(process.env.E2E_OPENAPI_SCHEMAS as string).href) as Schemas
    const doc = JSON.parse(fs.readFileSync(fileURLToPath(new URL('./openapi.json', import.meta.url)), 'utf8'))
    ajv = schemas.newAjv()
    docId = schemas.addDocument(ajv, doc)
    ops = schemas.operations(doc)
    server = await serveOnLoopback(createServer({
        PutIds: echo('PutIds'), PutJson: echo('PutJson'), PutNothing: echo('PutNothing'),
        PutTimes: echo('PutTimes'), PutWrapped: echo('PutWrapped'),
    }, {
        RowAuthGuard: async (header) => ({ row: header ?? '' }),
        metricsCallback: () => {},
        logger: { log: () => {}, error: (e: unknown) => { logged = String(e) } },
    }))
    rows = await run('table', params)
    outcomes = await run('send', params, server.baseUrl)
})
after(() => server.close())

test('the generated server runs on the Express version of this run', () => {
    const version: string = createRequire(import.meta.url)('express/package.json').version
    assert.equal(version.split('.')[0], process.env.E2E_EXPRESS)
})

const routes: Record<string, string> = {
    PutIds: '/ids', PutJson: '/json', PutNothing: '/nothing', PutTimes: '/times', PutWrapped: '/wrapped',
}

test('every row arrives in the handler as the table writes it, valid by the document, and so is its answer', () => {
    for (const row of rows) {
        const seen = arrivals.get(row.name)
        assert.equal(seen?.length, 1, row.name)
        const { rpcName, body } = seen![0]!
        assert.deepEqual(body, row.arrives, row.name)
        const op = operation(routes[rpcName]!)
        assert.deepEqual(schemas.requestErrors(ajv, docId, op, { body }), [], row.name)
        assert.deepEqual(schemas.answerErrors(ajv, docId, op, { status: 'OK', ...(row.answer ?? body) as object }), [], row.name)
    }
})

test('every row comes back to Go as the value expected', () => {
    assert.deepEqual(outcomes.map((o) => o.row), rows.map((r) => r.name))
    for (const o of outcomes) {
        assert.equal(o.error, undefined, o.row)
        assert.ok(o.same, `${o.row}: Go read ${o.got}`)
    }
})

// One body sent as text to a route: refused with the validator's text
// (refusal) by the server, and refused by the document; or (refusal null)
// accepted by both and arriving as sent.
type Case = { route: string, text: string, refusal: string | null }
const cases: Case[] = []

// [place, puts v into a body, the place's path]
type Place = [string, (body: Record<string, unknown>, f: string, v: unknown) => void, (f: string) => string]
const places: Place[] = [
    ['plain', (b, f, v) => { b[f] = v }, (f) => `.${f}`],
    ['optional', (b, f, v) => { b[`o_${f}`] = v }, (f) => `.o_${f}`],
    ['list item', (b, f, v) => { b[`r_${f}`] = [v] }, (f) => `.r_${f}[0]`],
    ['map value', (b, f, v) => { b[`m_${f}`] = { k: v } }, (f) => `.m_${f}['k']`],
    ['oneof member', (b, f, v) => { b['pick'] = { type: `p_${f}`, [`p_${f}`]: v } }, (f) => `.pick.p_${f}`],
]
const wrapper: Place = ['wrapper', (b, f, v) => { b[`w_${f}`] = v }, (f) => `.w_${f}`]

// Values of a field F of message M sent in each place: [F, the validator's
// detail, values both refuse, values both accept].
type Values = [string, string, unknown[], unknown[]]
const inEveryPlace = (route: string, message: string, valid: () => Record<string, unknown>, values: Values[], where: Place[]) => {
    for (const [field, detail, refused, accepted] of values) {
        for (const [, put, at] of where) {
            for (const [list, refusal] of [[refused, `${message}::root.${at(field)}: ${detail}`], [accepted, null]] as const) {
                for (const v of list) {
                    const body = valid()
                    put(body, field, v)
                    cases.push({ route, text: JSON.stringify(body), refusal })
                }
            }
        }
    }
}

const validTimes = () => ({
    at: '2026-01-01T00:00:00Z', took: '0s', mask: '', r_at: [], r_took: [], r_mask: [],
    m_at: {}, m_took: {}, m_mask: {}, pick: { type: 'p_mask', p_mask: '' } as object,
})
inEveryPlace('/times', 'Times', validTimes, [
    ['at', 'is not an RFC 3339 timestamp', [
        '2026-02-30T00:00:00Z', '2026-01-01t00:00:00z', '2026-01-01T00:00:60Z', '2025-02-29T00:00:00Z',
        '1900-02-29T00:00:00Z', '2026-13-01T00:00:00Z', '2026-01-01T24:00:00Z', '2026-01-01T00:00:00.1234567890Z',
        '2026-01-01T00:00:00+24:00', '2026-01-01T00:00:00+01:60', '2026-01-01T00:00:00', '2026-01-01 00:00:00Z',
        '2026-01-01T00:00:00+0100', '2026-01-01T00:00:00.Z', ' 2026-01-01T00:00:00Z', 1767225600,
        '2016-12-31T23:59:60Z', '0000-01-01T00:00:00Z',
    ], [
        '0001-01-01T00:00:00Z', '9999-12-31T23:59:59.999999999Z', '2024-02-29T00:00:00Z', '2000-02-29T23:59:59.5Z',
        '2026-01-01T00:00:00+23:59', '2026-01-01T00:00:00-00:00', '2026-06-30T12:34:56.1-05:30',
    ]],
    ['took', 'is not a duration', [
        '1.5', '01s', '1.0000000001s', '-01s', '1.s', '.5s', '+1s', '1S', '1 s', 's', '-s', '', '1e3s', '0x10s', 1,
        '9223372036.854775808s', '-9223372036.854775809s', '9223372036.8547758071s', '9223372036.9s',
        '9223372037s', '10000000000s', '99999999999999999999s',
    ], [
        '0s', '-0s', '1.5s', '0.000000001s', '-1.000s', '9223372036.854775807s', '-9223372036.854775808s',
        '9223372036.8547758s', '-9223372036.85477580s', '9223372035.999999999s', '-9223372036.8s',
    ]],
    ['mask', 'is not a field mask', ['a,', ',a', 'a..b', '1a', 'a b', 'a.', 'a-b', null], ['', 'a', 'a.b,c_d', '_x.Y9']],
], places)

// The 64-bit integers as texts, with int64=string.
if (params.split(',').includes('int64=string')) {
    inEveryPlace('/ids', 'Ids', () => ({
        id: '0', uid: '0', r_id: [], r_uid: [], m_id: {}, m_uid: {}, pick: { type: 'p_id', p_id: '0' },
    }), [
        ['id', 'is not an int64 text', ['1e3', '01', '-0', '9223372036854775808', '-9223372036854775809', '+1', ' 1', '', 1],
            ['0', '-1', '9223372036854775807', '-9223372036854775808']],
        ['uid', 'is not a uint64 text', ['-0', '-1', '18446744073709551616', '01', '1e3', 1], ['0', '18446744073709551615']],
    ], [...places, wrapper])
}

// JSON kinds and wrappers: bodies written out.
const json = (members: string) =>
    `{"st": {}, "v": 1, "l": [], "r_st": [], "r_v": [], "r_l": [], "m_st": {}, "m_v": {}, "m_l": {}, "pick": {"type": "p_v", "p_v": 1}${members}}`
const wrappers = (members: string) => `{"r_s": [], "r_by": [], "m_d": {}, "m_b": {}, "pick": {"type": "p_s", "p_s": ""}${members}}`
cases.push(
    { route: '/json', text: json(''), refusal: null },
    { route: '/json', text: json(', "v": null, "o_v": null, "r_v": [null], "m_v": {"k": null}'), refusal: null },
    { route: '/json', text: json(', "st": {"a": [{"b": {"__proto__": 1}}]}'), refusal: 'Json::root..st: has the key __proto__' },
    { route: '/json', text: json(', "v": [{"__proto__": null}]'), refusal: 'Json::root..v: has the key __proto__' },
    { route: '/json', text: json(', "st": null'), refusal: 'Json::root..st: is not an object or is null' },
    { route: '/json', text: json(', "st": []'), refusal: 'Json::root..st: is not an object or is null' },
    { route: '/json', text: json(', "l": {}'), refusal: 'Json::root..l: is not an array' },
    { route: '/json', text: json(', "r_st": [null]'), refusal: 'Json::root..r_st[0]: is not an object or is null' },
    { route: '/json', text: json('').replace('"v": 1, ', ''), refusal: 'Json::root..v: is missing' },
    { route: '/wrapped', text: wrappers(', "d": null, "s": null, "by": null, "o_s": null, "o_i32": null'), refusal: null },
    { route: '/wrapped', text: wrappers(', "s": 1'), refusal: 'Wrapped::root..s: is not a string' },
    { route: '/wrapped', text: wrappers(', "r_s": [null]'), refusal: 'Wrapped::root..r_s[0]: is not a string' },
    { route: '/wrapped', text: wrappers(', "m_d": {"k": null}'), refusal: "Wrapped::root..m_d['k']: is not a number" },
)

test('near misses are refused by the server and the document alike, the edge values beside them accepted by both', async () => {
    let row = 0
    for (const c of cases) {
        const name = `near miss ${++row}`
        logged = ''
        const res = await fetch(server.baseUrl + c.route, {
            method: 'POST', headers: { authorization: name, 'content-type': 'application/json' }, body: c.text,
        })
        const answer = await res.json() as { status: string, reason?: string }
        const doc = schemas.requestErrors(ajv, docId, operation(c.route), { body: JSON.parse(c.text) })
        const what = `${c.route} ${c.text}`
        if (c.refusal === null) {
            assert.equal(answer.status, 'OK', `${what}: ${answer.reason}`)
            assert.deepEqual(arrivals.get(name)?.[0]?.body, JSON.parse(c.text), what)
            assert.deepEqual(doc, [], what)
        } else {
            // The answer names the refused place and what is wrong with it.
            const rest = c.refusal.slice(c.refusal.indexOf('::root.') + '::root.'.length)
            const at = rest.slice(0, rest.indexOf(': '))
            assert.deepEqual(answer, {
                status: 'ERROR', reason: 'invalid request body', code: 'invalid_argument',
                field: at === '' ? '(root)' : at.slice(1), detail: rest.slice(at.length + 2),
            }, what)
            assert.equal(logged, c.refusal, what)
            assert.equal(arrivals.has(name), false, what)
            assert.notDeepEqual(doc, [], `${what}: the document accepts it`)
        }
    }
})
