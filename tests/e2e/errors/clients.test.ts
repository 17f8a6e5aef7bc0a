// The generated clients against the generated server of this folder (on the
// Express major version of E2E_EXPRESS, generated with http_status when
// E2E_HTTP_STATUS is 1): the TypeScript HTTP client, the Nostr client wired
// to the Nostr transport in memory and the Go client (the program main.go,
// path in E2E_GO_CLIENT) make the calls of one table, plain and as batch
// entries, and each sees the answer's code, reason, field and detail, and
// the HTTP status of the reply (200 without http_status).
import { test, before, after } from 'node:test'
import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import { promisify } from 'node:util'
import axios from 'axios'
import createServer from './express_server.js'
import createTransport, { type NostrRequest } from './nostr_transport.js'
import createClient, { type ResultError, type ErrorCode } from './http_client.js'
import createNostrClient from './nostr_client.js'
import { serveOnLoopback } from './loopback.js'
import type * as Types from './types.js'
import { statuses, codes, act, guard, order, refusedBodies, message } from './cases.js'

const httpStatus = process.env.E2E_HTTP_STATUS === '1'
const express = `express ${process.env.E2E_EXPRESS}${httpStatus ? ', http_status' : ''}`
const statusOf = (code: ErrorCode) => httpStatus ? statuses[code] : 200

const methods = { Act: act, Place: async () => {} }
const quiet = { metricsCallback: () => {}, logger: { log: () => {}, error: () => {} } }
const handle = createTransport(methods, { ...quiet, NostrUserAuthGuard: (_, identifier) => guard(identifier) })
let server: Awaited<ReturnType<typeof serveOnLoopback>>
before(async () => {
    server = await serveOnLoopback(createServer(methods, { ...quiet, UserAuthGuard: guard, allowNotImplementedMethods: true }))
})
after(() => server.close())

type Answer = ResultError | { status: 'OK' }
const error = (reason: string, code: ErrorCode, refused?: { field: string, detail: string }): ResultError =>
    refused ? { status: 'ERROR', reason, code, field: refused.field, detail: refused.detail } : { status: 'ERROR', reason, code }
const ok: Answer = { status: 'OK' }

// One call of the table, in the shape of its batch entry.
type Entry = { rpcName: string, req?: unknown, params?: unknown, query?: unknown }
type Client = 'http' | 'nostr' | 'go'
const every: Client[] = ['http', 'nostr', 'go']
const ts: Client[] = ['http', 'nostr']
type Case = {
    what: string
    auth?: string
    call: Entry
    // The answer of the plain call.
    want: Answer
    // The answer as a batch entry where it differs, and over Nostr where
    // that differs again.
    entry?: Answer
    nostrEntry?: Answer
    // A batch with this entry is refused as a whole with want.
    whole?: true
    // The clients that can make the plain call, and the batch entry.
    plain?: Client[]
    batch?: Client[]
}
const actCall = (code: string, reason = '') => ({ rpcName: 'Act', req: { code, reason } })
const place = (req: unknown, more: object = {}) => ({ rpcName: 'Place', req, params: { shop: 's1' }, query: {}, ...more })
const itemRefusal = (field: string, detail: string) => error('invalid params or query', 'invalid_argument', { field, detail })
const cases: Case[] = [
    ...codes.map((code) => ({ what: `a handler's ApiError ${code}`, call: actCall(code, `because ${code}`), want: error(`because ${code}`, code) })),
    { what: 'a handler\'s plain Error', call: actCall('error', 'disk full'), want: error('disk full', 'internal') },
    { what: 'a handler\'s ApiError of a code outside the set', call: actCall('teapot', 'short and stout'), want: error('short and stout', 'internal') },
    { what: 'a guard throwing a plain Error', auth: 'nobody', call: actCall('ok'), want: error('not signed in', 'unauthenticated'), whole: true },
    { what: 'a guard throwing an ApiError', auth: 'denied', call: actCall('ok'), want: error('not yours', 'permission_denied'), whole: true },
    {
        what: 'a method without handler', call: { rpcName: 'Missing' }, want: error('method: Missing is not implemented', 'unimplemented'),
        entry: error('method Missing not found', 'unimplemented'), nostrEntry: error('method not defined: Missing', 'unimplemented'),
    },
    { what: 'a valid order', call: place(order()), want: ok },
    ...refusedBodies.map(([body, field, detail, go], i): Case => ({
        what: `refused body ${i + 1}, ${field} ${detail}`, call: place(JSON.parse(body)),
        want: error('invalid request body', 'invalid_argument', { field, detail }),
        entry: error(message(field, detail), 'invalid_argument', { field, detail }),
        // axios copies the body of a plain call, and its copy loses an own
        // __proto__ key; a batch's entries are not copied.
        plain: go ? every : detail === 'has the key __proto__' ? ['nostr'] : ts, batch: go ? every : ts,
    })),
    // Over HTTP the clients write route parameters and query items into the
    // URL, where the server reads texts only.
    { what: 'a route parameter missing', call: place(order(), { params: {} }), want: itemRefusal('shop', 'is missing'), plain: ['nostr'], batch: ts },
    { what: 'a route parameter not a text', call: place(order(), { params: { shop: 5 } }), want: itemRefusal('shop', 'is not a string'), plain: ['nostr'], batch: ts },
    { what: 'route parameters not an object', call: place(order(), { params: 'shop=s1' }), want: itemRefusal('params', 'is not an object'), plain: ['nostr'], batch: ts },
    { what: 'a query item not a text', call: place(order(), { query: { mode: ['a'] } }), want: itemRefusal('mode', 'is not a string'), plain: ['nostr'], batch: ts },
    { what: 'query items not an object', call: place(order(), { query: 7 }), want: itemRefusal('query', 'is not an object'), plain: [], batch: ts },
    { what: 'an unknown rpcName', call: { rpcName: 'Nope' }, want: error('unkown rpcName', 'invalid_argument'), plain: [], batch: ts },
]

// What one client is asked: a plain call or a batch of entries, and what it
// should see.
type Run = { what: string, auth: string, entries: Entry[], batch: boolean, want: Answer | { status: 'OK', responses: Answer[] }, status: number }
const statusOfAnswer = (answer: Answer) => answer.status === 'ERROR' ? statusOf(answer.code) : 200
const entryAnswer = (c: Case, client: Client) => (client === 'nostr' ? c.nostrEntry : undefined) ?? c.entry ?? c.want
const runsOf = (client: Client): Run[] => {
    const runs: Run[] = cases.filter((c) => (c.plain ?? every).includes(client)).map((c) =>
        ({ what: c.what, auth: c.auth ?? 'user', entries: [c.call], batch: false, want: c.want, status: statusOfAnswer(c.want) }))
    const batched = cases.filter((c) => (c.batch ?? every).includes(client))
    for (const c of batched.filter((c) => c.whole)) {
        runs.push({ what: `batch: ${c.what}`, auth: c.auth ?? 'user', entries: [c.call], batch: true, want: c.want, status: statusOfAnswer(c.want) })
    }
    // The others ten to a batch, the server's limit.
    const entries = batched.filter((c) => !c.whole)
    for (let i = 0; i < entries.length; i += 10) {
        const chunk = entries.slice(i, i + 10)
        runs.push({
            what: `batch: ${chunk.map((c) => c.what).join(', ')}`, auth: 'user', entries: chunk.map((c) => c.call), batch: true,
            want: { status: 'OK', responses: chunk.map((c) => entryAnswer(c, client)) }, status: 200,
        })
    }
    // A batch over the limit, which the Go client refuses before sending.
    if (client !== 'go') {
        const eleven = Array.from({ length: 11 }, () => actCall('ok'))
        const want = error('too many requests in the batch', 'invalid_argument')
        runs.push({ what: 'batch: eleven entries', auth: 'user', entries: eleven, batch: true, want, status: statusOfAnswer(want) })
    }
    return runs
}

// The plain call of entry through either TypeScript client.
type TsClient = ReturnType<typeof createClient> | ReturnType<typeof createNostrClient>
const plainCall = (client: TsClient, e: Entry): Promise<Answer> => {
    switch (e.rpcName) {
        case 'Act': return client.Act(e.req as Types.Action)
        case 'Missing': return client.Missing()
        case 'Place': return client.Place(e.req as Types.Order, e.query as Types.Place_Query, e.params as Types.Place_RouteParams)
    }
    throw new Error(`no plain call of ${e.rpcName}`)
}
const callWith = (client: TsClient, run: Run) =>
    run.batch ? client.UserBatch(run.entries as Types.UserMethodInputs[]) : plainCall(client, run.entries[0]!)

// The HTTP client with an axios instance that notes each reply's status.
const httpClient = (auth: string) => {
    const seen: number[] = []
    const instance = axios.create()
    instance.interceptors.response.use((reply) => { seen.push(reply.status); return reply })
    const client = createClient({
        baseUrl: server.baseUrl, retrieveUserAuth: async () => auth, axios: instance,
        encryptCallback: async (v) => v, decryptCallback: async (v) => v, deviceId: 'e2e',
    })
    return { client, seen }
}
for (const run of runsOf('http')) {
    test(`${express}, HTTP client: ${run.what}`, async () => {
        const { client, seen } = httpClient(run.auth)
        assert.deepEqual(await callWith(client, run), run.want)
        assert.deepEqual(seen, [run.status])
    })
}

// The Nostr client: what it sends is handed to the transport directly.
const send = (_to: string, message: NostrRequest) => new Promise<unknown>((resolve) => { void handle(message, resolve, '0', 0) })
const nostrClient = (auth: string) => createNostrClient({ pubDestination: 'npub1errors', retrieveNostrUserAuth: async () => auth }, send, () => {})
for (const run of runsOf('nostr')) {
    test(`nostr client: ${run.what}`, async () => {
        assert.deepEqual(await callWith(nostrClient(run.auth), run), run.want)
    })
}

// The Go client, every run in one process: main.go prints, per run, the
// *APIError that errors.As finds in the call's error (null for none) and
// the error's text, and for a batch that ran each entry's Err() the same way.
type GoError = { code: string, reason: string, field: string, detail: string, httpStatus: number }
type GoOutcome = { error: GoError | null, text: string, entries: (GoError | null)[] | null }
const goError = (answer: Answer, status: number): GoError | null => answer.status === 'OK' ? null
    : { code: answer.code, reason: answer.reason, field: answer.field ?? '', detail: answer.detail ?? '', httpStatus: status }
test(`${express}, Go client: errors.As finds an *APIError with code, reason, field, detail and HTTP status`, async () => {
    const runs = runsOf('go')
    const input = runs.map(({ auth, entries, batch }) => ({ auth, entries, batch }))
    const { stdout } = await promisify(execFile)(process.env.E2E_GO_CLIENT as string, [server.baseUrl, JSON.stringify(input)])
    const outcomes = stdout.trim().split('\n').map((l) => JSON.parse(l) as GoOutcome)
    assert.equal(outcomes.length, runs.length)
    runs.forEach((run, i) => {
        const got = outcomes[i]!
        if ('responses' in run.want) {
            assert.deepEqual(got, { error: null, text: '', entries: run.want.responses.map((a) => goError(a, 200)) }, run.what)
            return
        }
        // An error's text starts with the reason; an OK call has none.
        const reason = run.want.status === 'ERROR' ? run.want.reason : ''
        const start = reason === '' ? got.text : got.text.slice(0, reason.length)
        assert.deepEqual({ ...got, text: start }, { error: goError(run.want, run.status), text: reason, entries: null }, run.what)
    })
})
