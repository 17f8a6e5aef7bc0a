// A Nostr method with a route parameter: the parameter reaches the handler
// as the string it was sent as; a request whose parameter is missing or is
// not a string is answered 'invalid params or query' and never reaches it.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import createTransport, { type NostrRequest } from './nostr_transport.js'
import createNostrClient from './nostr_client.js'

const wire = () => {
    const seen: unknown[] = []
    const metrics: (string | undefined)[] = []
    const handle = createTransport({ GetNote: async ({ params }) => { seen.push(params.noteId); return { text: `note ${params.noteId}` } } }, {
        NostrGuestAuthGuard: async () => ({}), metricsCallback: (m) => metrics.push(...m.map((x) => x.error)),
        logger: { log: () => {}, error: () => {} },
    })
    return { handle, seen, metrics }
}

test('the route parameter arrives over Nostr', async () => {
    const { handle, seen } = wire()
    const send = (_: string, message: object) => new Promise<any>((resolve) => { void handle(message, resolve, '0', 0) })
    const client = createNostrClient({ pubDestination: 'npub1', retrieveNostrGuestAuth: async () => 'guest' }, send, () => {})
    assert.deepEqual(await client.GetNote({ noteId: 'n/1' }), { status: 'OK', text: 'note n/1' })
    assert.deepEqual(seen, ['n/1'])
})

test('a missing or non-string route parameter never reaches the handler', async () => {
    const cases: [string, NostrRequest, string][] = [
        ['no params', { rpcName: 'GetNote' }, 'is missing'],
        ['params without it', { rpcName: 'GetNote', params: {} }, 'is missing'],
        ['an operator object', { rpcName: 'GetNote', params: { noteId: { $ne: null } } } as unknown as NostrRequest, 'is not a string'],
        ['a list', { rpcName: 'GetNote', params: { noteId: ['n1', 'n2'] } } as unknown as NostrRequest, 'is not a string'],
    ]
    for (const [what, request, detail] of cases) {
        const { handle, seen, metrics } = wire()
        const answers: object[] = []
        await handle(request, (a) => answers.push(a), '0', 0)
        assert.deepEqual(answers, [{ status: 'ERROR', reason: 'invalid params or query', code: 'invalid_argument', field: 'noteId', detail }], what)
        assert.deepEqual(seen, [], what)
        assert.deepEqual(metrics, ['invalid params or query'], what)
    }
})
