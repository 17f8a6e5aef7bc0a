// Runs the generated Express server on a loopback port and the generated
// Nostr handler on in-memory requests. run.sh runs this file once with
// Express 4 and once with Express 5 installed as 'express'.
import { test, after } from 'node:test'
import assert from 'node:assert/strict'
import fs from 'node:fs'
import http from 'node:http'
import { createRequire } from 'node:module'
import { AddressInfo } from 'node:net'
import os from 'node:os'
import path from 'node:path'
import * as Types from './types.js'
import createServer, { Logger, ServerOptions } from './express_server.js'
import createNostrHandler, { NostrOptions, NostrRequest } from './nostr_transport.js'

const express = process.env.APIKIT_EXPRESS || '?'

// Implementations: Echo folds route parameter and query into its answer, so
// a test sees what reached it.
const calls: string[] = []
const methods: Types.ServerMethods = {
    Echo: async (r) => {
        calls.push('Echo')
        return { id: `${r.req.id}:${r.params.tag}:${r.query.mode}:${r.ctx.user_id}`, count: r.req.count + 1 }
    },
    Count: async (r) => {
        calls.push('Count')
        return { id: 'count:' + r.ctx.user_id, count: 7 }
    },
    Forget: async (r) => {
        calls.push('Forget:' + r.ctx.role)
    },
    Watch: async (r) => {
        calls.push('Watch')
        setImmediate(() => {
            r.cb({ id: r.req.id + '1', count: 1 }, null)
            r.cb({ id: r.req.id + '2', count: 2 }, null)
            r.cb(undefined as unknown as Types.Item, new Error('feed closed'))
        })
    },
}

// A guard accepts "user-<name>" and "admin-<role>" credentials.
let guardCalls = 0
const userGuard = async (credential?: string): Promise<Types.UserContext> => {
    guardCalls++
    if (!credential || !credential.startsWith('user-')) throw new Error('bad token')
    return { user_id: credential.slice(5) }
}
const adminGuard = async (credential?: string): Promise<Types.AdminContext> => {
    if (!credential || !credential.startsWith('admin-')) throw new Error('not an admin')
    return { role: credential.slice(6) }
}

const logged: unknown[] = []
const logger: Logger = { log: () => { }, error: (v) => { logged.push(v) } }
let metrics: Types.RequestMetric[][] = []

const reset = () => { calls.length = 0; logged.length = 0; metrics = []; guardCalls = 0 }

const serverOptions = (over: Partial<ServerOptions> = {}): ServerOptions => ({
    logger,
    metricsCallback: (m) => { metrics.push(m) },
    UserAuthGuard: userGuard,
    AdminAuthGuard: adminGuard,
    ...over,
})

// Starts a server through its own Listen, bound to 127.0.0.1 on a free port.
const listen = (server: ReturnType<typeof createServer>): Promise<string> => {
    const proto = http.Server.prototype
    const original = proto.listen
    const bind = original as (this: http.Server, ...args: unknown[]) => http.Server
    return new Promise((resolve) => {
        proto.listen = function (this: http.Server, ...args: unknown[]) {
            proto.listen = original
            const done = args.find((a) => typeof a === 'function') as (() => void) | undefined
            return bind.call(this, 0, '127.0.0.1', () => {
                done?.()
                resolve(`http://127.0.0.1:${(this.address() as AddressInfo).port}`)
            })
        } as typeof original
        server.Listen(0)
    })
}

const staticDir = fs.mkdtempSync(path.join(os.tmpdir(), 'apikit-static-'))
fs.writeFileSync(path.join(staticDir, 'index.html'), '<p>home</p>')
fs.writeFileSync(path.join(staticDir, 'note.txt'), 'a note')

const server = createServer(methods, serverOptions({ staticFiles: staticDir }))
const base = listen(server)
after(() => { server.Close(); fs.rmSync(staticDir, { recursive: true }) })

const post = async (route: string, body: unknown, authorization?: string) => {
    const headers: Record<string, string> = { 'content-type': 'application/json' }
    if (authorization) headers.authorization = authorization
    const r = await fetch(await base + route, { method: 'POST', headers, body: JSON.stringify(body) })
    return r.json()
}
const get = async (route: string, authorization?: string) => {
    const r = await fetch(await base + route, { headers: authorization ? { authorization } : {} })
    return r.json()
}

const echoOp = (id: string) => ({ rpcName: 'Echo', req: { id, count: 1 }, params: { tag: 't' }, query: { mode: 'm' } })

test(`express ${express}: the installed Express is the one asked for`, () => {
    const version: string = createRequire(import.meta.url)('express/package.json').version
    assert.equal(version.split('.')[0], express)
})

test(`express ${express}: start-up refuses a missing implementation unless allowed`, () => {
    const { Count, ...rest } = methods
    assert.throws(() => createServer(rest, serverOptions()), { message: 'method: Count is not implemented' })
    const lenient = createServer(rest, serverOptions({ allowNotImplementedMethods: true }))
    assert.throws(() => lenient.Close(), { message: 'tried closing server before starting' })
})

test(`express ${express}: a plain call reaches the implementation and reports one metric`, async () => {
    reset()
    const before = process.hrtime.bigint()
    assert.deepEqual(await post('/echo/T?mode=M', { id: 'a', count: 1 }, 'user-ann'),
        { status: 'OK', id: 'a:T:M:ann', count: 2 })
    assert.deepEqual(calls, ['Echo'])
    assert.equal(metrics.length, 1)
    assert.equal(metrics[0].length, 1)
    const m = metrics[0][0]
    assert.deepEqual({ rpcName: m.rpcName, batch: m.batch, nostr: m.nostr, batchSize: m.batchSize, error: m.error },
        { rpcName: 'Echo', batch: false, nostr: false, batchSize: 0, error: undefined })
    assert.equal((m as Types.UserContext).user_id, 'ann')
    assert.ok(m.start >= before && m.parse >= m.start && m.guard >= m.parse)
    assert.ok(m.validate >= m.guard && m.handle >= m.validate && m.startMs > 0)
})

test(`express ${express}: empty input and empty output`, async () => {
    reset()
    assert.deepEqual(await get('/count', 'user-bo'), { status: 'OK', id: 'count:bo', count: 7 })
    assert.deepEqual(await post('/forget', { id: 'x', count: 0 }, 'admin-root'), { status: 'OK' })
    assert.deepEqual(calls, ['Count', 'Forget:root'])
    assert.equal(metrics[0][0].validate, metrics[0][0].guard)
})

test(`express ${express}: an invalid body is refused before the implementation`, async () => {
    reset()
    assert.deepEqual(await post('/echo/T', { id: 5, count: 1 }, 'user-ann'),
        { status: 'ERROR', reason: 'invalid request body', code: 'invalid_argument', field: 'id', detail: 'is not a string' })
    assert.deepEqual(calls, [])
    assert.equal(metrics[0][0].error, 'invalid request body')
    assert.equal(logged.length, 1)
})

test(`express ${express}: a failing guard answers its error`, async () => {
    reset()
    assert.deepEqual(await post('/echo/T', { id: 'a', count: 1 }), { status: 'ERROR', reason: 'bad token', code: 'unauthenticated' })
    assert.deepEqual(await post('/forget', { id: 'a', count: 1 }, 'user-ann'), { status: 'ERROR', reason: 'not an admin', code: 'unauthenticated' })
    assert.deepEqual(calls, [])
    assert.deepEqual(metrics.map((m) => m[0].error), ['bad token', 'not an admin'])
    assert.equal((metrics[0][0] as Types.UserContext).user_id, undefined)
})

test(`express ${express}: a batch of 10 runs every operation in order`, async () => {
    reset()
    const requests = [echoOp('0'), echoOp('1'), { rpcName: 'Count' }, echoOp('3'), { rpcName: 'Nope' },
        { rpcName: 'Echo', req: { id: 5, count: 1 }, params: { tag: 't' }, query: {} }, echoOp('6'), echoOp('7'),
        echoOp('8'), echoOp('9')]
    const answer = await post('/batch', { requests }, 'user-cy')
    assert.equal(answer.status, 'OK')
    assert.equal(answer.responses.length, 10)
    assert.deepEqual(answer.responses[0], { status: 'OK', id: '0:t:m:cy', count: 2 })
    assert.deepEqual(answer.responses[2], { status: 'OK', id: 'count:cy', count: 7 })
    assert.deepEqual(answer.responses[4], { status: 'ERROR', reason: 'unkown rpcName', code: 'invalid_argument' })
    assert.deepEqual(answer.responses[5], { status: 'ERROR', reason: 'Item::root..id: is not a string', code: 'invalid_argument', field: 'id', detail: 'is not a string' })
    assert.deepEqual(answer.responses[9], { status: 'OK', id: '9:t:m:cy', count: 2 })
    assert.equal(guardCalls, 1)
    assert.equal(calls.length, 8)
    assert.equal(metrics.length, 1)
    const [batch, ...ops] = metrics[0]
    assert.deepEqual([batch.rpcName, batch.batch, batch.batchSize, batch.nostr], ['Batch', true, 10, false])
    assert.deepEqual(ops.map((m) => m.rpcName), requests.map((r) => r.rpcName))
    assert.deepEqual(ops.map((m) => m.error === undefined), [true, true, true, true, false, false, true, true, true, true])
})

test(`express ${express}: a batch of 11 and a batch without a list are refused`, async () => {
    reset()
    const requests = Array.from({ length: 11 }, (_, i) => echoOp(String(i)))
    assert.deepEqual(await post('/batch', { requests }, 'user-cy'),
        { status: 'ERROR', reason: 'too many requests in the batch', code: 'invalid_argument' })
    assert.deepEqual(await post('/batch', { requests: 'x' }, 'user-cy'),
        { status: 'ERROR', reason: 'invalid body, is not an array', code: 'invalid_argument' })
    assert.equal(guardCalls, 0)
    assert.deepEqual(calls, [])
    assert.deepEqual(metrics.map((m) => [m[0].batchSize, m[0].error]), [[11, 'too many requests in the batch'], [1, 'invalid body, is not an array']])
})

test(`express ${express}: static files, and index.html for any other GET path`, async () => {
    assert.equal(await (await fetch(await base + '/note.txt')).text(), 'a note')
    const r = await fetch(await base + '/some/unknown/page')
    assert.equal(r.status, 200)
    assert.equal(await r.text(), '<p>home</p>')
    assert.deepEqual(await get('/count', 'user-bo'), { status: 'OK', id: 'count:bo', count: 7 })
})

// The Nostr handler, fed NostrRequest objects directly.
const nostrOptions: NostrOptions = {
    logger,
    metricsCallback: (m) => { metrics.push(m) },
    NostrUserAuthGuard: async (appId, identifier) => {
        guardCalls++
        if (appId !== 'app' || !identifier) throw new Error('unknown app')
        return { user_id: identifier }
    },
    NostrAdminAuthGuard: async (_, identifier) => ({ role: identifier || '' }),
}
const handle = createNostrHandler(methods, nostrOptions)
const send = async (req: NostrRequest, answersWanted = 1): Promise<any[]> => {
    const answers: any[] = []
    await new Promise<void>((resolve) => {
        handle(req, (m) => { answers.push(m); if (answers.length === answersWanted) resolve() },
            process.hrtime.bigint().toString(), Date.now())
            .then(() => { if (answersWanted === 0) resolve() })
    })
    return answers
}
const nostrEcho = (over: NostrRequest = {}): NostrRequest => ({
    rpcName: 'Echo', body: { id: 'a', count: 1 }, params: { tag: 'T' }, query: { mode: 'M' },
    appId: 'app', authIdentifier: 'ann', ...over,
})

test(`nostr: a plain call answers once and reports one metric`, async () => {
    reset()
    assert.deepEqual(await send(nostrEcho()), [{ status: 'OK', id: 'a:T:M:ann', count: 2 }])
    assert.deepEqual(await send({ rpcName: 'Forget', body: { id: 'x', count: 0 }, authIdentifier: 'root' }), [{ status: 'OK' }])
    assert.deepEqual(await send({ rpcName: 'Count', appId: 'app', authIdentifier: 'bo' }),
        [{ status: 'OK', id: 'count:bo', count: 7 }])
    assert.deepEqual(calls, ['Echo', 'Forget:root', 'Count'])
    const m = metrics[0][0]
    assert.deepEqual([m.rpcName, m.nostr, m.batch, (m as Types.UserContext).user_id], ['Echo', true, false, 'ann'])
    assert.ok(m.parse >= m.start && m.handle >= m.validate)
})

test(`nostr: invalid body and failing guard`, async () => {
    reset()
    assert.deepEqual(await send(nostrEcho({ body: { id: 'a' } })), [{ status: 'ERROR', reason: 'invalid request body', code: 'invalid_argument', field: 'count', detail: 'is not an integer' }])
    assert.deepEqual(await send(nostrEcho({ appId: 'other' })), [{ status: 'ERROR', reason: 'unknown app', code: 'unauthenticated' }])
    assert.deepEqual(calls, [])
    assert.deepEqual(metrics.map((m) => m[0].error), ['invalid request body', 'unknown app'])
})

test(`nostr: a batch of 10 runs, a batch of 11 is refused`, async () => {
    reset()
    const requests = [...Array.from({ length: 8 }, (_, i) => echoOp(String(i))), { rpcName: 'Count' }, { rpcName: 'Watch' }]
    const [answer] = await send({ rpcName: 'Batch', body: { requests }, appId: 'app', authIdentifier: 'cy' })
    assert.equal(answer.status, 'OK')
    assert.equal(answer.responses.length, 10)
    assert.deepEqual(answer.responses[7], { status: 'OK', id: '7:t:m:cy', count: 2 })
    assert.deepEqual(answer.responses[8], { status: 'OK', id: 'count:cy', count: 7 })
    assert.deepEqual(answer.responses[9], { status: 'ERROR', reason: 'unkown rpcName', code: 'invalid_argument' })
    assert.deepEqual([metrics[0][0].batch, metrics[0][0].nostr, metrics[0][0].batchSize, metrics[0].length], [true, true, 10, 11])
    reset()
    const eleven = Array.from({ length: 11 }, (_, i) => echoOp(String(i)))
    assert.deepEqual(await send({ rpcName: 'Batch', body: { requests: eleven }, appId: 'app', authIdentifier: 'cy' }),
        [{ status: 'ERROR', reason: 'too many requests in the batch', code: 'invalid_argument' }])
    assert.equal(guardCalls, 0)
})

test(`nostr: a streaming method answers once per callback call`, async () => {
    reset()
    const answers = await send({ rpcName: 'Watch', body: { id: 'w', count: 0 }, appId: 'app', authIdentifier: 'di' }, 3)
    assert.deepEqual(answers, [{ status: 'OK', id: 'w1', count: 1 }, { status: 'OK', id: 'w2', count: 2 },
        { status: 'ERROR', reason: 'feed closed', code: 'internal' }])
    assert.deepEqual(metrics.map((m) => m[0].error), [undefined, undefined, 'feed closed'])
})

test(`nostr: an unknown rpc name is answered ERROR, with its metric`, async () => {
    reset()
    assert.deepEqual(await send({ rpcName: 'Nope', appId: 'app', authIdentifier: 'ann' }, 1), [{ status: 'ERROR', reason: 'unkown rpcName', code: 'invalid_argument' }])
    assert.deepEqual(logged, ['unkown rpcName'])
    assert.deepEqual(metrics.map((call) => call.map((m) => [m.rpcName, m.error])), [[['Nope', 'unkown rpcName']]])
    assert.equal(guardCalls, 0)
})
