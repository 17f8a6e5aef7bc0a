// Every validator case in plain, optional, repeated and map position, sent
// through the generated Express server (the run's Express major version is
// in E2E_EXPRESS) and the Nostr transport, as a plain call and as a batch
// operation: the answer is the validator's error (a plain call answers
// "invalid request body" and logs it) with the refused place and detail,
// the handler is not called, the next request is answered and nothing
// escapes.
import { test, before, after } from 'node:test'
import assert from 'node:assert/strict'
import createServer from './express_server.js'
import createTransport, { type NostrRequest } from './nostr_transport.js'
import { serveOnLoopback } from './loopback.js'

const escaped: unknown[] = []
process.on('unhandledRejection', (e) => { escaped.push(e) })
process.on('uncaughtException', (e) => { escaped.push(e) })

const received: unknown[] = []
const logged: unknown[] = []
const methods = { Check: async ({ req }: { req: object }) => { received.push(req) } }
const options = { GuestAuthGuard: async () => ({}), metricsCallback: () => {}, logger: { log: () => {}, error: (e: unknown) => { logged.push(e) } } }
const handle = createTransport(methods, { ...options, NostrGuestAuthGuard: async () => ({}) })
let server: Awaited<ReturnType<typeof serveOnLoopback>>
before(async () => { server = await serveOnLoopback(createServer(methods, options)) })
after(() => server.close())

const line = () => ({ sku: 'a', qty: 1 })
const valid = () => ({
    i: 3, f: 0.5, b: true, s: 'x', e: 'STATUS_NEW', m: line(),
    ri: [1], rf: [1.5], rb: [false], rs: [''], re: ['STATUS_PAID'], rm: [line()],
    mi: { a: 1 }, mf: { a: 2.5 }, mb: { a: true }, ms: { a: 's' }, me: { a: 'STATUS_NEW' }, mm: { a: line() },
})

// The JSON text of a valid value with member replaced by text: JSON.parse,
// on the server, rounds big digits and makes Infinity and own __proto__ keys.
const withText = (member: string, text: string) => JSON.stringify({ ...valid(), [member]: '@@' }).replace('"@@"', text)

// Per kind: the letter its fields end in, the JSON texts that fail (the
// falsy values of other types among them) and the reason.
const kinds = [
    { kind: 'int64', n: 'i', good: '1', bad: ['1.5', '1152921504606846977', '1e400', '-1e400', '"5"', 'false', '""', 'null', '{}'], reason: 'is not an integer' },
    { kind: 'float', n: 'f', good: '1.5', bad: ['-1e400', '1e400', '"1.5"', 'false', '""', 'null'], reason: 'is not a number' },
    { kind: 'bool', n: 'b', good: 'true', bad: ['0', '""', '"true"', 'null'], reason: 'is not a boolean' },
    { kind: 'string', n: 's', good: '"x"', bad: ['0', 'false', 'null', '{}'], reason: 'is not a string' },
    { kind: 'enum', n: 'e', good: '"STATUS_PAID"', bad: ['0', 'false', '""', 'null', '"card"'], reason: 'is not a valid Status', itemReason: 'is not a Status' },
    { kind: 'message', n: 'm', good: '{"sku":"","qty":0}', bad: ['"str"', '5', 'true', 'null', '0', 'false', '""'], reason: 'object is not an instance of an object or is null' },
]

// Per place: the member that holds the kind, the text that holds one value
// (after a good one in a list or map) and the path of its error.
const places = [
    { place: 'plain', member: (n: string) => n, text: (v: string) => v, at: (n: string) => n, item: false },
    { place: 'optional', member: (n: string) => `o${n}`, text: (v: string) => v, at: (n: string) => `o${n}`, item: false },
    { place: 'repeated', member: (n: string) => `r${n}`, text: (v: string, good: string) => `[${good},${v}]`, at: (n: string) => `r${n}[1]`, item: true },
    { place: 'map', member: (n: string) => `m${n}`, text: (v: string, good: string) => `{"a":${good},"b":${v}}`, at: (n: string) => `m${n}['b']`, item: true },
]

// A body whose t holds levels of Tree (the body is level 1, t level 2).
const deep = (levels: number) => withText('t', '{"n":'.repeat(levels - 2) + '{}' + '}'.repeat(levels - 2))

// Refusals besides the kinds: maps given arrays, own __proto__ keys, arrays
// for messages, oneof tags of any kind, inherited members, deep nesting.
// Each with the refused place (field, '' for the body itself) and detail.
const others: [string, string, string][] = [
    [withText('t', '[1,2,3]'), 't', 'object is not an instance of an object or is null'],
    [withText('c', '[]'), 'c', 'object is not an instance of an object or is null'],
    [withText('c', '{"pick":[{"type":"ps","ps":"x"}]}'), 'c.pick', 'object is not an instance of an object or is null'],
    [withText('c', '{"pick":{"type":{"toString":1}}}'), 'c.pick', 'unknown type [object Object]'],
    [withText('c', '{"pick":{"type":"card"}}'), 'c.pick', 'unknown type card'],
    [withText('constructor', '5'), 'constructor', 'is not a string'],
    [deep(65), `t${'.n'.repeat(63)}`, 'is nested too deep'],
    [deep(9000), `t${'.n'.repeat(63)}`, 'is nested too deep'],
    ['{"__proto__":{"admin":true},' + JSON.stringify(valid()).slice(1), '', 'has the key __proto__'],
    [withText('m', '{"sku":"a","qty":1,"__proto__":{}}'), 'm', 'has the key __proto__'],
    [withText('mi', '[1,2,3]'), 'mi', 'is not an object or is null'],
    [withText('mm', '[]'), 'mm', 'is not an object or is null'],
    [withText('ms', '{"__proto__":"x"}'), 'ms', 'has the key __proto__'],
    [withText('mm', '{"a":{"sku":"a","qty":1,"__proto__":{}}}'), "mm['a']", 'has the key __proto__'],
]

const post = async (path: string, body: string) => {
    const reply = await fetch(`${server.baseUrl}${path}`, { method: 'POST', headers: { authorization: 'guest', 'content-type': 'application/json' }, body })
    return reply.json()
}
const nostr = async (request: NostrRequest) => {
    const answers: unknown[] = []
    await handle(request, (a) => answers.push(a), '0', 0)
    return answers
}
// The refusal of a body at `at` ('' for the body itself): the validator's
// message (the answer's reason in a batch), and the answer.
const error = (reason: string, at: string, detail: string) =>
    ({ status: 'ERROR', reason, code: 'invalid_argument', field: at === '' ? '(root)' : at, detail })
const message = (at: string, detail: string) => `Kinds::root.${at === '' ? '' : '.' + at}: ${detail}`

// The four ways a value reaches the handler, each refused at `at`.
const refused = async (text: string, at: string, detail: string) => {
    logged.length = 0
    const want = message(at, detail)
    assert.deepEqual(await post('/check', text), error('invalid request body', at, detail), text)
    assert.deepEqual(logged, [want], text)
    assert.deepEqual(await post('/batch', `{"requests":[{"rpcName":"Check","req":${text}}]}`), { status: 'OK', responses: [error(want, at, detail)] }, text)
    const body = JSON.parse(text)
    assert.deepEqual(await nostr({ rpcName: 'Check', body }), [error('invalid request body', at, detail)], text)
    assert.deepEqual(await nostr({ rpcName: 'GuestBatch', body: { requests: [{ rpcName: 'Check', req: body }] } }), [{ status: 'OK', responses: [error(want, at, detail)] }], text)
    assert.deepEqual(received, [], text)
}

const express = process.env.E2E_EXPRESS
for (const k of kinds) {
    for (const p of places) {
        test(`express ${express} and nostr: ${k.kind}, ${p.place}`, async () => {
            const member = p.member(k.n)
            const reason = p.item && k.itemReason ? k.itemReason : k.reason
            for (const v of k.bad) await refused(withText(member, p.text(v, k.good)), p.at(k.n), reason)
            // The next request: the same member with a good value.
            const good = withText(member, p.text(k.good, k.good))
            assert.deepEqual(await post('/check', good), { status: 'OK' })
            assert.deepEqual(received, [JSON.parse(good)])
            received.length = 0
            assert.deepEqual(escaped, [])
        })
    }
}

test(`express ${express} and nostr: maps given arrays, own __proto__ keys, arrays for messages, odd oneof tags, deep nesting`, async () => {
    for (const [text, at, detail] of others) await refused(text, at, detail)
    assert.deepEqual(await nostr({ rpcName: 'Check', body: valid() }), [{ status: 'OK' }])
    assert.deepEqual(received, [valid()])
    received.length = 0
    assert.deepEqual(escaped, [])
})

// Absent, a member named like one of Object.prototype is absent; 64 levels
// of nesting pass.
const passing = [
    JSON.stringify(valid()),
    withText('constructor', '"c"'),
    withText('c', '{"pick":{"type":"pm","pm":{"sku":"a","qty":1}}}'),
    deep(20),
    deep(64),
]
test(`express ${express} and nostr: bodies that pass`, async () => {
    for (const text of passing) {
        assert.deepEqual(await post('/check', text), { status: 'OK' }, text)
        assert.deepEqual(await nostr({ rpcName: 'Check', body: JSON.parse(text) }), [{ status: 'OK' }], text)
        assert.deepEqual(received, [JSON.parse(text), JSON.parse(text)], text)
        received.length = 0
    }
    assert.deepEqual(escaped, [])
})
