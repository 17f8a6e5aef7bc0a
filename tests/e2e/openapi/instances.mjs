// Values for the schemas of an openapi.json: random valid instances, and
// mutants of them as JSON texts (changed, removed and added members, other
// types, out-of-range numbers, bad base64, non-canonical integer keys, an
// own key __proto__), valid or not.

// mulberry32: the same numbers on every run.
export const rng = (seed) => () => {
    seed = (seed + 0x6d2b79f5) | 0
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed)
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296
}

const resolve = (doc, schema) => {
    while (schema.$ref) {
        schema = schema.$ref.slice(2).split('/').reduce((at, key) => at[key.replaceAll('~1', '/').replaceAll('~0', '~')], doc)
    }
    return schema
}

const strings = ['', 'a', 'héllo "quoted" \\ /', '名前', 'line\nbreak']
const base64 = ['', 'AA==', 'QUJD', 'aGk=', '+/+/']
const integers = [0, 1, -7, 9007199254740991, -9007199254740991]
// Map keys of the integer kinds, each at the ends of a range.
const integerKeys = ['0', '1', '-7', '2147483647', '-2147483648', '4294967295', '9223372036854775807',
    '-9223372036854775808', '18446744073709551615']
const numbers = [0, 1.5, -2.25, 1e300, 3]

// A valid instance of schema; deep recursion ends in the shortest value
// (no optional member, empty lists and maps).
export function instance(doc, schema, r, depth = 0) {
    if (depth > 40) throw new Error('no finite instance')
    const pick = (list) => list[Math.floor(r() * list.length)]
    const s = resolve(doc, schema)
    const shallow = depth > 4
    if (s.allOf) return Object.assign({}, ...s.allOf.map((part) => instance(doc, part, r, depth + 1)))
    if (s.const !== undefined) return s.const
    if (s.enum) return pick(s.enum)
    const alternatives = s.oneOf ?? s.anyOf
    if (alternatives) return instance(doc, pick(alternatives), r, depth + 1)
    switch (s.type) {
        case 'string': return s.pattern ? pick(base64.filter((t) => new RegExp(s.pattern, 'u').test(t))) : pick(strings)
        case 'integer': return pick([...integers, s.minimum ?? 0, s.maximum ?? 0].filter((n) => !(n < s.minimum) && !(n > s.maximum)))
        case 'number': return pick(numbers)
        case 'boolean': return r() < 0.5
        case 'array': {
            const n = shallow ? 0 : Math.floor(r() * 3)
            return Array.from({ length: n }, () => instance(doc, s.items, r, depth + 1))
        }
        default: {
            const o = {}
            for (const [key, sub] of Object.entries(s.properties ?? {})) {
                if ((s.required ?? []).includes(key) || (!shallow && r() < 0.5)) o[key] = instance(doc, sub, r, depth + 1)
            }
            if (s.additionalProperties) {
                const keyPattern = s.propertyNames?.pattern
                const keys = keyPattern ? integerKeys.filter((k) => new RegExp(keyPattern, 'u').test(k)) : null
                for (let i = shallow ? 0 : Math.floor(r() * 3); i > 0; i--) {
                    o[keys ? pick(keys) : `k${i}`] = instance(doc, s.additionalProperties, r, depth + 1)
                }
            }
            return o
        }
    }
}

const huge = '\u0000huge'  // becomes 1e400 in the text: JSON.parse gives Infinity

// An object with an own key __proto__, as JSON.parse makes it, holding a
// value of one of its members (valid as an entry of a map).
const withProtoKey = (o) => {
    const copy = { ...o }
    const value = structuredClone(Object.values(o)[0] ?? {})
    Object.defineProperty(copy, '__proto__', { value, enumerable: true, configurable: true, writable: true })
    return copy
}

const replacements = [null, 'x', '', 0, 1.5, -1, 9007199254740992, true, false, [], {}, ['x'], { k: 1 },
    huge, 'NOT_A_VALUE', -0.5, 2147483648, -2147483649, 4294967296, 'QUJ', 'AA==\n']

// Every mutant of value that changes one place: the value replaced, a
// member removed or added, an own key __proto__, an item added.
function mutants(value, depth = Infinity) {
    const out = []
    const at = (path, change) => {
        const copy = structuredClone(value)
        if (path.length === 0) return change(copy, null, null)
        let holder = copy
        for (const key of path.slice(0, -1)) holder = holder[key]
        return change(holder[path.at(-1)], holder, path.at(-1)) ?? copy
    }
    const walk = (v, path) => {
        for (const r of replacements) {
            out.push(at(path, (_, holder, key) => {
                const next = r === huge ? huge : structuredClone(r)
                if (holder === null) return next
                holder[key] = next
            }))
        }
        if (Array.isArray(v)) {
            for (const extra of ['x', null, {}]) out.push(at(path, (node, holder, key) => {
                node.push(extra)
                if (holder === null) return node
            }))
            if (path.length < depth) v.forEach((item, i) => walk(item, [...path, i]))
        } else if (v !== null && typeof v === 'object') {
            for (const extra of ['extra_member', 'type', '01', '-0', '18446744073709551616']) {
                for (const r of replacements) {
                    out.push(at(path, (node, holder) => {
                        node[extra] = r === huge ? huge : structuredClone(r)
                        if (holder === null) return node
                    }))
                }
            }
            out.push(at(path, (node, holder, key) => {
                if (holder === null) return withProtoKey(node)
                holder[key] = withProtoKey(node)
            }))
            for (const k of Object.keys(v)) {
                out.push(at(path, (node, holder) => {
                    delete node[k]
                    if (holder === null) return node
                }))
                if (path.length < depth) walk(v[k], [...path, k])
            }
        }
    }
    walk(value, [])
    return out
}

const textOf = (v) => JSON.stringify(v).replaceAll(JSON.stringify(huge), '1e400')

// At least count distinct JSON texts for schema: valid instances, every
// change at the top of one of them and of its members, and changes deeper
// down.
export function bodies(doc, schema, count, seed) {
    const r = rng(seed)
    const texts = new Set()
    const candidates = []
    for (let i = 0; i < 8; i++) {
        const valid = instance(doc, schema, r)
        texts.add(textOf(valid))
        if (i === 0) for (const m of mutants(valid, 1)) texts.add(textOf(m))
        candidates.push(...mutants(valid).map(textOf))
    }
    // Shuffled, so that every place and kind of change is drawn from.
    for (let i = candidates.length - 1; i > 0; i--) {
        const j = Math.floor(r() * (i + 1));
        [candidates[i], candidates[j]] = [candidates[j], candidates[i]]
    }
    for (const t of candidates) {
        if (texts.size >= count) break
        texts.add(t)
    }
    return [...texts]
}
