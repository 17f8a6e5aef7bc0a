// Handlers and guards are the application's own members: a method named
// after a member every object inherits (constructor, toString, ...) is not
// implemented until the application gives it, so the start-up check
// refuses, and a request for it is an ERROR answer, never the inherited
// function's result (Object would echo the request, auth context included).
import { test } from 'node:test'
import assert from 'node:assert/strict'
import * as Types from './types.js'
import createServer from './express_server.js'
import createTransport, { type NostrRequest } from './nostr_transport.js'
import { serveOnLoopback } from './loopback.js'

const names = ['constructor', 'toString', 'hasOwnProperty'] as const
const quiet = { metricsCallback: () => {}, logger: { log: () => {}, error: () => {} } }
const guards = { GuestAuthGuard: async () => ({}), ...quiet }
const echo = (name: string) => async ({ req }: { req: Types.Note }) => ({ text: `${name} ${req.text}` })
const all = (): Types.ServerMethods => ({
    constructor: echo('constructor'), toString: echo('toString'), hasOwnProperty: echo('hasOwnProperty'),
    valueOf: async ({ cb }) => { cb({ text: 'event' }, null); cb({ text: 'end' }, new Error('ended')) },
})
const error = (reason: string, code: string) => ({ status: 'ERROR', reason, code })

test('the start-up check refuses each missing handler, also one on a prototype', () => {
    for (const name of names) {
        const methods = all()
        delete (methods as Record<string, unknown>)[name]
        assert.throws(() => createServer(methods, guards), { message: `method: ${name} is not implemented` })
    }
    class Handlers { constructor() { } toString() { return 'x' } hasOwnProperty() { return true } }
    assert.throws(() => createServer(new Handlers() as unknown as Types.ServerMethods, guards), /is not implemented/)
    assert.doesNotThrow(() => createServer(all(), guards))
})

test('over HTTP: own handlers run, inherited ones never; guards are own members too', async () => {
    const calls: string[] = []
    const methods = all()
    const served = [
        await serveOnLoopback(createServer(methods, { ...guards, GuestAuthGuard: async () => { calls.push('guard'); return {} } })),
        await serveOnLoopback(createServer({} as Types.ServerMethods, { ...guards, allowNotImplementedMethods: true })),
        await serveOnLoopback(createServer(methods, Object.create({ GuestAuthGuard: async () => { calls.push('inherited guard'); return {} } }, {
            metricsCallback: { value: () => {}, enumerable: true }, logger: { value: quiet.logger, enumerable: true },
        }))),
    ]
    const [own, none, inheritedGuard] = served.map((s) => async (path: string, body: unknown) => {
        const res = await fetch(s!.baseUrl + path, { method: 'POST', headers: { 'content-type': 'application/json', authorization: 'x' }, body: JSON.stringify(body) })
        return res.json()
    })
    try {
        const routes = { constructor: '/constructor', toString: '/to-string', hasOwnProperty: '/has-own-property' }
        for (const name of names) {
            assert.deepEqual(await own!(routes[name], { text: 'hi' }), { status: 'OK', text: `${name} hi` })
            assert.deepEqual(await none!(routes[name], { text: 'hi', ctx: { admin: true } }), error(`method: ${name} is not implemented`, 'unimplemented'))
            assert.deepEqual(await inheritedGuard!(routes[name], { text: 'hi' }), error('auth guard: GuestAuthGuard is not given', 'internal'))
        }
        const batch = { requests: [...names.map((rpcName) => ({ rpcName, req: { text: 'b' } })), { rpcName: 'valueOf' }, { rpcName: '__proto__' }] }
        assert.deepEqual(await own!('/batch', batch), {
            status: 'OK', responses: [...names.map((n) => ({ status: 'OK', text: `${n} b` })), error('unkown rpcName', 'invalid_argument'), error('unkown rpcName', 'invalid_argument')],
        })
        assert.deepEqual(await none!('/batch', batch), {
            status: 'OK', responses: [...names.map((n) => error(`method ${n} not found`, 'unimplemented')), error('unkown rpcName', 'invalid_argument'), error('unkown rpcName', 'invalid_argument')],
        })
        assert.deepEqual(await inheritedGuard!('/batch', batch), error('auth guard: GuestAuthGuard is not given', 'internal'))
        assert.deepEqual(calls, ['guard', 'guard', 'guard', 'guard'])
    } finally {
        for (const s of served) s.close()
    }
})

test('over Nostr: own handlers run, inherited ones never; the batch runs nostr methods only', async () => {
    const call = async (handle: ReturnType<typeof createTransport>, request: NostrRequest) => {
        const answers: unknown[] = []
        await handle(request, (a) => answers.push(a), '0', 0)
        await new Promise((resolve) => setTimeout(resolve, 10))
        return answers
    }
    const own = createTransport(all(), { NostrGuestAuthGuard: async () => ({}), ...quiet })
    const none = createTransport({} as Types.ServerMethods, { NostrGuestAuthGuard: async () => ({}), ...quiet })
    const inheritedGuard = createTransport(all(), Object.assign(Object.create({ NostrGuestAuthGuard: async () => ({}) }), quiet))
    for (const name of ['constructor', 'toString'] as const) {
        assert.deepEqual(await call(own, { rpcName: name, body: { text: 'n' } }), [{ status: 'OK', text: `${name} n` }])
        assert.deepEqual(await call(none, { rpcName: name, body: { text: 'n' } }), [error(`method: ${name} is not implemented`, 'unimplemented')])
        assert.deepEqual(await call(inheritedGuard, { rpcName: name, body: { text: 'n' } }), [error('auth guard: NostrGuestAuthGuard is not given', 'internal')])
    }
    assert.deepEqual(await call(own, { rpcName: 'hasOwnProperty', body: { text: 'n' } }), [error('unkown rpcName', 'invalid_argument')])
    assert.deepEqual(await call(own, { rpcName: 'valueOf', body: { text: 'n' } }), [{ status: 'OK', text: 'event' }, error('ended', 'internal')])
    assert.deepEqual(await call(none, { rpcName: 'valueOf', body: { text: 'n' } }), [error('method: valueOf is not implemented', 'unimplemented')])
    const requests = [{ rpcName: 'constructor', req: { text: 'b' } }, { rpcName: 'hasOwnProperty', req: { text: 'b' } }]
    assert.deepEqual(await call(own, { rpcName: 'GuestBatch', body: { requests } }),
        [{ status: 'OK', responses: [{ status: 'OK', text: 'constructor b' }, error('unkown rpcName', 'invalid_argument')] }])
    assert.deepEqual(await call(none, { rpcName: 'GuestBatch', body: { requests } }),
        [{ status: 'OK', responses: [error('method not defined: constructor', 'unimplemented'), error('unkown rpcName', 'invalid_argument')] }])
})
