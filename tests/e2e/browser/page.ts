// The page of browser.test.ts: the generated HTTP client, bundled for the
// browser, calls the test server's replies and posts what each call gave to
// /result.
import createClient from './http_client.js'

type Options = { maxReplyBytes?: number, timeoutMs?: number }
export type Outcome = { name: string, status?: string, idLength?: number, reason?: string, error?: string }

// Each case: its name, the folder its GetItem (GET /item) is served from, the
// client's bound and deadline.
const cases: [string, string, Options][] = [
    ['800 kB with a length', '/big', { maxReplyBytes: 10000 }],
    ['2 MB chunked', '/chunked', { maxReplyBytes: 10000 }],
    ['small', '/small', { maxReplyBytes: 10000 }],
    ['2 MB chunked, default bound', '/chunked', {}],
    ['dripping, with a deadline', '/drip', { maxReplyBytes: 10000, timeoutMs: 500 }],
]

const call = async ([name, folder, options]: [string, string, Options]): Promise<Outcome> => {
    const client = createClient({
        baseUrl: location.origin + folder, retrieveGuestAuth: async () => 'guest',
        encryptCallback: async (v) => v, decryptCallback: async (v) => v, deviceId: 'browser', ...options,
    })
    try {
        const r = await client.GetItem()
        return r.status === 'OK' ? { name, status: r.status, idLength: r.id.length } : { name, status: r.status, reason: r.reason }
    } catch (e) {
        return { name, error: e instanceof Error ? e.message : String(e) }
    }
}

const run = async () => {
    const outcomes: Outcome[] = []
    for (const c of cases) outcomes.push(await call(c))
    return outcomes
}

run().then((outcomes) => fetch('/result', { method: 'POST', body: JSON.stringify(outcomes) }),
    (e) => fetch('/result', { method: 'POST', body: JSON.stringify([{ name: 'page', error: String(e) }]) }))
