// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks a finished list against every figure in fixed.mjs; throws on the first mismatch with a readable reason.
// names[n] is the bare name of entry n ('' for a blank entry), stored[n] its stored text; index 0 is unused.

import * as fixed from './fixed.mjs';

function check(condition, message) {
    if (!condition) {
        throw new Error(`name banks: ${message}`);
    }
}

function countOf(text, char) {
    return [...text].filter((c) => c === char).length;
}

function checkNamedList(names, list, char, entries, occurrences) {
    check(list.length === entries, `list for '${char}' has ${list.length} entries, expected ${entries}`);
    const expected = new Set(list.map(([n]) => n));
    let total = 0;
    for (let n = 1; n < names.length; ++n) {
        const holds = names[n].trim().includes(char);
        check(holds === expected.has(n), `entry ${n} "${names[n]}" ${holds ? 'holds' : 'lacks'} '${char}'`);
        total += countOf(names[n].trim(), char);
    }
    check(total === occurrences, `${total} '${char}' in all, expected ${occurrences}`);
}

export function verify(names, stored) {
    const count = fixed.ENTRY_COUNT;
    check(names.length === count + 1 && stored.length === count + 1, 'wrong number of entries');
    for (let n = 1; n <= count; ++n) {
        check(typeof names[n] === 'string' && typeof stored[n] === 'string', `entry ${n} missing`);
        check(/^[A-Za-z '-]*$/.test(stored[n]), `entry ${n} holds a character outside letters, blank, ' and -`);
        check(stored[n].trim() === names[n], `entry ${n}: stored text does not hold its name`);
    }

    // Banks
    let next = 1;
    for (const bank of fixed.BANKS) {
        check(bank.firstEntry === next, `bank ${bank.bankNumber} does not follow on`);
        check(stored[bank.firstEntry] === bank.firstText, `bank ${bank.bankNumber} first text`);
        check(stored[bank.firstEntry + bank.entryCount - 1] === bank.lastText, `bank ${bank.bankNumber} last text`);
        next += bank.entryCount;
    }
    check(next === count + 1, 'banks do not cover every entry');

    // Stored form and lengths
    const lengths = new Map();
    for (let n = 1; n <= count; ++n) {
        const exception = fixed.STORED_EXCEPTIONS.get(n);
        const name = names[n];
        const form = '  ' + name + ' '.repeat(4 - (name.length % 4));
        check(stored[n] === (exception ?? form), `entry ${n} is not in its stored form: "${stored[n]}"`);
        lengths.set(stored[n].length, (lengths.get(stored[n].length) ?? 0) + 1);
    }
    for (const [length, times] of fixed.STORED_LENGTH_TOTALS) {
        check(lengths.get(length) === times, `stored length ${length}: ${lengths.get(length)} times, expected ${times}`);
    }
    check(lengths.size === fixed.STORED_LENGTH_TOTALS.size, `unexpected stored lengths ${[...lengths.keys()]}`);

    // Blank entries
    const blanks = new Set(fixed.BLANK_ENTRIES);
    for (let n = 1; n <= count; ++n) {
        check((names[n] === '') === blanks.has(n), `entry ${n} blank state is wrong`);
    }
    check(blanks.size === 19, 'there must be 19 blank entries');

    // Letter groups
    let covered = 0;
    for (const [letter, [first, last, size]] of Object.entries(fixed.LETTER_GROUPS)) {
        check(last - first + 1 === size, `letter ${letter} range and count disagree`);
        for (let n = first; n <= last; ++n) {
            check(names[n][0] === letter, `entry ${n} "${names[n]}" is not an ${letter} name`);
        }
        covered += size;
    }
    check(covered + blanks.size === count, 'letter groups and blanks do not cover every entry');

    // Named entries
    const lists = [fixed.WITH_APOSTROPHE, fixed.WITH_HYPHEN, fixed.WITH_BLANK, fixed.WITH_INNER_CAPITAL, fixed.OTHER_NAMED];
    for (const list of lists) {
        for (const [n, name] of list) {
            check(names[n] === name, `entry ${n} must be "${name}", is "${names[n]}"`);
        }
    }
    for (const [first, second, name] of fixed.REPEATED) {
        check(names[first] === name && names[second] === name, `repeated name ${name}`);
    }
    for (const [n, name, nextName] of fixed.REVERSED) {
        check(names[n] === name && names[n + 1] === nextName, `reversed pair at ${n}`);
    }

    // Other characters
    checkNamedList(names, fixed.WITH_APOSTROPHE, "'", 45, 46);
    checkNamedList(names, fixed.WITH_HYPHEN, '-', 25, 29);
    checkNamedList(names, fixed.WITH_BLANK, ' ', 26, 27);
    const innerCapital = new Set(fixed.WITH_INNER_CAPITAL.map(([n]) => n));
    check(innerCapital.size === 21, 'there must be 21 names with inner capitals');
    for (let n = 1; n <= count; ++n) {
        const name = names[n];
        if (name === '' || /[ '-]/.test(name)) {
            continue;
        }
        const plain = /^[A-Z][a-z]+$/.test(name);
        check(plain !== innerCapital.has(n), `entry ${n} "${name}" capitals`);
    }

    // Order
    const expectedBreaks = new Set([
        ...fixed.BLANK_ENTRIES.map((n) => n - 1),
        ...fixed.REPEATED.map(([, second]) => second - 1),
        ...fixed.REVERSED.map(([n]) => n),
    ]);
    for (let n = 1; n < count; ++n) {
        const inOrder = names[n] < names[n + 1];
        check(inOrder !== expectedBreaks.has(n), `order at ${n}/${n + 1}: "${names[n]}" "${names[n + 1]}"`);
    }

    // Distinct names
    const firstSeen = new Map();
    const repeatedSeconds = new Set(fixed.REPEATED.map(([, second]) => second));
    for (let n = 1; n <= count; ++n) {
        if (names[n] === '') {
            continue;
        }
        const seen = firstSeen.get(names[n]);
        check(seen === undefined || repeatedSeconds.has(n), `entry ${n} "${names[n]}" repeats entry ${seen}`);
        if (seen === undefined) {
            firstSeen.set(names[n], n);
        }
    }
    check(firstSeen.size === fixed.DISTINCT_NAMES, `${firstSeen.size} distinct names`);
    const byLower = new Map();
    for (const [name, n] of firstSeen) {
        const key = name.toLowerCase();
        if (byLower.has(key)) {
            const pair = [byLower.get(key), n].sort((a, b) => a - b);
            check(pair[0] === fixed.CASE_ONLY_PAIR[0] && pair[1] === fixed.CASE_ONLY_PAIR[1],
                `entries ${pair} differ only in case`);
        }
        byLower.set(key, n);
    }
    check(firstSeen.size - byLower.size === 1, 'exactly one pair of names may differ only in case');
}
