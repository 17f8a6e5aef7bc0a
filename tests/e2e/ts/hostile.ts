// What the hostile tables share: the trouble a case makes (a throwing handler,
// guard, metrics callback or logger), the shop's methods and guards made to
// make it and to record every argument a handler got, and a record of what
// escaped the server (a rejection or exception nobody caught).
import * as Types from './types.js'
import { shopMethods, shopGuards } from './shop.js'

export type Trouble = {
    handler?: () => unknown
    guard?: () => unknown
    metrics?: (metrics: Types.RequestMetric[]) => unknown
    logError?: (v: unknown) => unknown
    stream?: (cb: (response: unknown, err: unknown) => void) => Promise<void>
}

export const state = { trouble: {} as Trouble, received: [] as unknown[], logged: [] as unknown[], metrics: [] as Types.RequestMetric[] }

// Nothing may end up here: Node ends a process on an unhandled rejection.
export const escaped: unknown[] = []
process.on('unhandledRejection', (e) => { escaped.push(e) })
process.on('uncaughtException', (e) => { escaped.push(e) })

// A value as plain data, own members only, undefined-valued members kept
// (they must be absent), functions left out.
export const plain = (v: unknown): unknown => {
    if (Array.isArray(v)) return v.map(plain)
    if (typeof v !== 'object' || v === null) return v
    return Object.fromEntries(Object.entries(v).filter(([, x]) => typeof x !== 'function').map(([k, x]) => [k, plain(x)]))
}

type Handler = (arg: { cb?: (response: unknown, err: unknown) => void }) => Promise<unknown>

export const troubledMethods = (): Types.ServerMethods => {
    const shop = shopMethods([]) as unknown as Record<string, Handler>
    const methods: Record<string, Handler> = {}
    for (const [name, f] of Object.entries(shop)) {
        methods[name] = async (arg) => {
            state.received.push(plain(arg))
            const { handler, stream } = state.trouble
            if (handler) return handler()
            if (stream && arg.cb) return stream(arg.cb)
            return f(arg)
        }
    }
    return methods as unknown as Types.ServerMethods
}

export const troubledGuards = (): typeof shopGuards => ({
    AdminAuthGuard: async (h) => { await state.trouble.guard?.(); return shopGuards.AdminAuthGuard(h) },
    CustomerAuthGuard: async (h) => { await state.trouble.guard?.(); return shopGuards.CustomerAuthGuard(h) },
    GuestAuthGuard: async () => { await state.trouble.guard?.(); return shopGuards.GuestAuthGuard() },
})

export const troubledOptions = () => ({
    metricsCallback: (m: Types.RequestMetric[]) => { state.metrics.push(...m); return state.trouble.metrics?.(m) },
    logger: { log: () => {}, error: (e: unknown) => { state.logged.push(e); return state.trouble.logError?.(e) } },
})

export const reset = (trouble: Trouble = {}) => {
    state.trouble = trouble
    state.received.length = 0
    state.logged.length = 0
    state.metrics.length = 0
}

// Lets detached promises (a stream's rejection, an async callback) settle.
export const settle = () => new Promise((resolve) => setTimeout(resolve, 20))

// The thrown values of the first table rows, and the reason each gives.
export const thrown: [string, () => unknown, string][] = [
    ['null', () => { throw null }, 'internal error'],
    ['undefined (a rejection)', () => Promise.reject(undefined), 'internal error'],
    ['a string', () => { throw 'out of stock' }, 'out of stock'],
    ["Error('')", () => { throw new Error('') }, 'internal error'],
    ['an object whose message getter throws', () => { throw { get message() { throw new Error('no') } } }, 'internal error'],
]
