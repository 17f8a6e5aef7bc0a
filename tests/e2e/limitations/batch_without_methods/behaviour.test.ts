// A batch method whose auth type has no plain method: the operations' type is
// never, which does not type-check; the JavaScript answers every operation
// with the unknown-name error.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import createServer from './express_server.js'
import createClient from './http_client.js'
import { serveOnLoopback } from './loopback.js'

test('every operation is unknown', async () => {
    const server = await serveOnLoopback(createServer({ GetNote: async () => ({ text: 'n' }) }, {
        AdminAuthGuard: async () => ({}), GuestAuthGuard: async () => ({}),
        metricsCallback: () => {}, logger: { log: () => {}, error: () => {} },
    }))
    try {
        const client = createClient({
            baseUrl: server.baseUrl, retrieveAdminAuth: async () => 'admin', retrieveGuestAuth: async () => 'guest',
            encryptCallback: async (v) => v, decryptCallback: async (v) => v, deviceId: 'e2e',
        })
        const requests = [{ rpcName: 'GetNote' }] as unknown as Parameters<typeof client.AdminBatch>[0]
        assert.deepEqual(await client.AdminBatch(requests), { status: 'OK', responses: [{ status: 'ERROR', reason: 'unkown rpcName' }] })
    } finally {
        server.close()
    }
})
