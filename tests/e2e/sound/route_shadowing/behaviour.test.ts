// A literal route wins over a parameter route of the same shape whatever the
// method names: GET /items/latest reaches GetLatest behind the admin guard,
// not AGetItem with id "latest" behind the guest guard, and POST /admin/batch
// the admin batch, not ACreate; in any case and with a trailing slash.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import createServer from './express_server.js'
import createClient from './http_client.js'
import { serveOnLoopback } from './loopback.js'

test('literal routes are reached before parameter routes', async () => {
    const calls: string[] = []
    const server = await serveOnLoopback(createServer({
        ACreate: async ({ params }) => { calls.push(`ACreate ${params.kind}`); return { id: params.kind, by: 'ACreate' } },
        AGetItem: async ({ params }) => { calls.push(`AGetItem ${params.id}`); return { id: params.id, by: 'AGetItem' } },
        GetLatest: async () => { calls.push('GetLatest'); return { id: 'newest', by: 'GetLatest' } },
    }, {
        GuestAuthGuard: async () => { calls.push('guest guard'); return {} },
        AdminAuthGuard: async (header) => {
            calls.push('admin guard')
            if (header !== 'admin') throw new Error('not an admin')
            return {}
        },
        metricsCallback: () => {}, logger: { log: () => {}, error: () => {} },
    }))
    const send = async (method: string, path: string, auth: string, body?: object) => {
        calls.length = 0
        const res = await fetch(server.baseUrl + path, {
            method, headers: { authorization: auth, 'content-type': 'application/json' },
            body: body === undefined ? undefined : JSON.stringify(body),
        })
        return { answer: await res.json(), calls: [...calls] }
    }
    try {
        const client = createClient({
            baseUrl: server.baseUrl, retrieveGuestAuth: async () => 'guest', retrieveAdminAuth: async () => 'admin',
            encryptCallback: async (v) => v, decryptCallback: async (v) => v, deviceId: 'e2e',
        })
        calls.length = 0
        assert.deepEqual(await client.GetLatest(), { status: 'OK', id: 'newest', by: 'GetLatest' })
        assert.deepEqual(calls, ['admin guard', 'GetLatest'])
        calls.length = 0
        assert.deepEqual(await client.AGetItem({ id: 'i1' }), { status: 'OK', id: 'i1', by: 'AGetItem' })
        assert.deepEqual(calls, ['guest guard', 'AGetItem i1'])

        // A guest's credential meets the admin guard, never the guest route.
        assert.deepEqual(await send('GET', '/items/latest', 'guest'),
            { answer: { status: 'ERROR', reason: 'not an admin', code: 'unauthenticated' }, calls: ['admin guard'] })
        for (const path of ['/items/latest/', '/ITEMS/Latest']) {
            assert.deepEqual(await send('GET', path, 'admin'),
                { answer: { status: 'OK', id: 'newest', by: 'GetLatest' }, calls: ['admin guard', 'GetLatest'] }, path)
        }

        // The batch route of the admins before the guests' /:kind/batch.
        calls.length = 0
        assert.deepEqual(await client.AdminBatch([{ rpcName: 'GetLatest' }]),
            { status: 'OK', responses: [{ status: 'OK', id: 'newest', by: 'GetLatest' }] })
        assert.deepEqual(calls, ['admin guard', 'GetLatest'])
        assert.deepEqual(await send('POST', '/admin/batch', 'guest', { requests: [] }),
            { answer: { status: 'ERROR', reason: 'not an admin', code: 'unauthenticated' }, calls: ['admin guard'] })
        calls.length = 0
        assert.deepEqual(await client.ACreate({ kind: 'other' }), { status: 'OK', id: 'other', by: 'ACreate' })
        assert.deepEqual(calls, ['guest guard', 'ACreate other'])
    } finally {
        server.close()
    }
})
