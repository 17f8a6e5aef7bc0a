// Route /pairs/:id2/:id: each value reaches its own parameter, although one
// name is the beginning of the other and a value holds the other's name.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import createServer from './express_server.js'
import createClient from './http_client.js'
import { serveOnLoopback } from './loopback.js'

test('":id" is not replaced inside ":id2"', async () => {
    const server = await serveOnLoopback(createServer({ GetPair: async ({ params }) => ({ id: params.id, id2: params.id2 }) }, {
        GuestAuthGuard: async () => ({}), metricsCallback: () => {}, logger: { log: () => {}, error: () => {} },
    }))
    try {
        const client = createClient({
            baseUrl: server.baseUrl, retrieveGuestAuth: async () => 'guest',
            encryptCallback: async (v) => v, decryptCallback: async (v) => v, deviceId: 'e2e',
        })
        assert.deepEqual(await client.GetPair({ id: 'A', id2: 'B' }), { status: 'OK', id: 'A', id2: 'B' })
        assert.deepEqual(await client.GetPair({ id: ':id2', id2: ':id' }), { status: 'OK', id: ':id2', id2: ':id' })
    } finally {
        server.close()
    }
})
