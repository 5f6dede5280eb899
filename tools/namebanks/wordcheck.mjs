// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Filters for names the generator may use: nothing crude or hurtful (checked on every name, given or invented), and
// invented names that a reader can say aloud.

// Whole given names that read as an insult or a crude word in English, or that carry an unwanted association.
const BLOCKED_NAMES = new Set([
    'adolf', 'adolph', 'adolfo', 'dick', 'dicky', 'dickie', 'fanny', 'gay', 'gaye', 'gaylord', 'hitler', 'randy',
    'willy', 'titty', 'booty', 'nob', 'knob', 'wang', 'dong', 'cock', 'butt', 'fuk', 'poo', 'nazi', 'slag', 'prick',
    'bum', 'turd', 'dildo', 'kunt', 'homo', 'queer', 'tard', 'pube', 'porno', 'kike', 'spic', 'gook', 'coon', 'wop',
    'jap', 'paki', 'fag', 'cum', 'anus', 'anal', 'semen', 'puta', 'pute', 'merde', 'scheisse', 'kurwa', 'cul',
    'bitch', 'whore', 'slut', 'satan', 'lucifer', 'devil', 'demon', 'kill', 'dead', 'die', 'death', 'rape',
]);

// Pieces that must not appear anywhere inside a name.
const BLOCKED_PARTS = [
    'fuck', 'fuk', 'shit', 'cunt', 'nigg', 'niga', 'nigr', 'negr', 'fag', 'dick', 'cock', 'pussy', 'slut', 'whor',
    'rape', 'anal', 'anus', 'penis', 'vagin', 'porn', 'sex', 'twat', 'wank', 'piss', 'bitch', 'bich', 'jizz', 'jizm',
    'cum', 'nazi', 'hitl', 'kkk', 'tits', 'boob', 'turd', 'poop', 'bastard', 'retard', 'spaz', 'homo', 'dildo',
    'kike', 'chink', 'gook', 'tranny', 'puta', 'kurw', 'merd', 'kill', 'murder', 'slave', 'satan',
];

// Further pieces kept out of invented names only: real names may hold them harmlessly (Cassandra, Hellen).
const BLOCKED_INVENTED_PARTS = [
    'ass', 'arse', 'hell', 'damn', 'crap', 'butt', 'poo', 'pee', 'dung', 'fart', 'puke', 'pus', 'tit', 'nob', 'bum',
    'dead', 'die', 'dong', 'wang', 'gay', 'hoe', 'jew', 'isis', 'fat', 'ugly', 'dumb', 'idiot', 'moron', 'stupid',
    'sux', 'suck', 'lick', 'nip', 'pube', 'scrot', 'testi', 'aids', 'lice', 'scum', 'vomit', 'snot', 'cult', 'orgy',
    'nude', 'naked', 'lust', 'slav',
];

const lower = (name) => name.toLowerCase().replace(/[^a-z]/g, '');

export function isOffensive(name) {
    const text = lower(name);
    return BLOCKED_NAMES.has(text) || BLOCKED_PARTS.some((part) => text.includes(part));
}

export function isOffensiveInvented(name) {
    const text = lower(name);
    return isOffensive(name) || BLOCKED_INVENTED_PARTS.some((part) => text.includes(part));
}

const VOWEL = /[aeiouy]/;
// Consonant pairs that may open a name, and consonant runs of three that read naturally inside one.
export const OPENING_PAIRS = new Set([
    'bl', 'br', 'ch', 'cl', 'cr', 'dr', 'fl', 'fr', 'gl', 'gr', 'gw', 'kh', 'kr', 'ph', 'pl', 'pr', 'rh', 'sh', 'sk',
    'sl', 'sm', 'sn', 'sp', 'st', 'sw', 'th', 'tr', 'tw', 'wr', 'zh', 'qu',
]);
const INNER_TRIPLES = new Set(['ndr', 'ldr', 'nth', 'rth', 'lth', 'str', 'nst', 'rst', 'thr', 'ntr', 'rdr', 'ngr', 'mbr', 'lst', 'nds', 'rds', 'lds', 'rnd', 'shr', 'rph', 'lph', 'nph']);
const CLOSING_PAIRS = new Set([
    'nd', 'rd', 'ld', 'rn', 'th', 'sh', 'ch', 'st', 'rk', 'lt', 'nt', 'rt', 'ls', 'ns', 'rs', 'ng', 'ph', 'lf',
    'rm', 'lm', 'll', 'nn', 'ss', 'rr', 'ck', 'lk', 'nk',
]);
const DOUBLES_ALLOWED = new Set(['ll', 'nn', 'rr', 'ss', 'tt', 'mm', 'dd', 'ff', 'ee', 'oo', 'aa']);

// True when the name alternates vowels and consonants in a way English readers can pronounce.
export function isPronounceable(name) {
    const text = name.toLowerCase();
    if (!/^[a-z]+$/.test(text)) {
        return false;
    }
    if (/(.)\1\1/.test(text) || /[aeiouy]{3}/.test(text)) {
        return false;
    }
    if (/q(?!u)/.test(text.slice(2)) || /q$/.test(text)) {
        return false;
    }
    for (const pair of text.match(/(.)\1/g) ?? []) {
        if (!DOUBLES_ALLOWED.has(pair)) {
            return false;
        }
    }
    const runs = [...text.matchAll(/[^aeiouy]+/g)];
    for (const run of runs) {
        const cluster = run[0];
        const atStart = run.index === 0;
        const atEnd = run.index + cluster.length === text.length;
        if (cluster.length > 3) {
            return false;
        }
        if (atStart && cluster.length >= 2 && !OPENING_PAIRS.has(cluster.slice(0, 2))) {
            return false;
        }
        if (atStart && cluster.length === 3 && !['str', 'thr', 'shr', 'chr'].includes(cluster)) {
            return false;
        }
        if (atEnd && cluster.length >= 2 && !(cluster.length === 2 && CLOSING_PAIRS.has(cluster))) {
            return false;
        }
        if (!atStart && !atEnd && cluster.length === 3 && !INNER_TRIPLES.has(cluster)) {
            return false;
        }
    }
    if (text.length <= 3 && !VOWEL.test(text)) {
        return false;
    }
    return true;
}
