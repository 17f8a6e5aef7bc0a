// A batch method whose auth type has no plain method: its operations are
// typed never, yet the server and the transport type-check; every operation
// is answered with the unknown-name error.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import createServer from './express_server.js'
import createTransport from './nostr_transport.js'
import createClient from './http_client.js'
import { serveOnLoopback } from './loopback.js'

const methods = { GetNote: async () => ({ text: 'n' }) }
const quiet = { log: () => {}, error: () => {} }

test('every operation is unknown, over HTTP and Nostr', async () => {
    const server = await serveOnLoopback(createServer(methods, {
        AdminAuthGuard: async () => ({}), GuestAuthGuard: async () => ({}), metricsCallback: () => {}, logger: quiet,
    }))
    try {
        const client = createClient({
            baseUrl: server.baseUrl, retrieveAdminAuth: async () => 'admin', retrieveGuestAuth: async () => 'guest',
            encryptCallback: async (v) => v, decryptCallback: async (v) => v, deviceId: 'e2e',
        })
        const requests = [{ rpcName: 'GetNote' }] as unknown as Parameters<typeof client.AdminBatch>[0]
        assert.deepEqual(await client.AdminBatch(requests), { status: 'OK', responses: [{ status: 'ERROR', reason: 'unkown rpcName', code: 'invalid_argument' }] })
    } finally {
        server.close()
    }
    const handle = createTransport(methods, { NostrAdminAuthGuard: async () => ({}), metricsCallback: () => {}, logger: quiet })
    const answers: object[] = []
    await handle({ rpcName: 'AdminBatch', body: { requests: [{ rpcName: 'GetNote' }] } }, (a) => answers.push(a), '0', 0)
    assert.deepEqual(answers, [{ status: 'OK', responses: [{ status: 'ERROR', reason: 'unkown rpcName', code: 'invalid_argument' }] }])
})
