// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The figures and entries that the name banks must have. The generator fills everything else around them and
// checks the finished list against every figure here before it writes anything.

export const ENTRY_COUNT = 8154;

export const BANKS = [
    { bankNumber: 1, firstEntry: 1, entryCount: 1500, firstText: '  Aache   ', lastText: '  Ciarda  ' },
    { bankNumber: 2, firstEntry: 1501, entryCount: 1500, firstText: '  Ciatha  ', lastText: ' Geraint ' },
    { bankNumber: 3, firstEntry: 3001, entryCount: 1500, firstText: '  Gerald  ', lastText: '  Linor   ' },
    { bankNumber: 4, firstEntry: 4501, entryCount: 1500, firstText: '  Linsiber    ', lastText: '  Rajive  ' },
    { bankNumber: 5, firstEntry: 6001, entryCount: 1000, firstText: '  Rak ', lastText: '  Suresail    ' },
    { bankNumber: 6, firstEntry: 7001, entryCount: 1154, firstText: '  Surflete    ', lastText: '  Zodeeb  ' },
];

export const BLANK_ENTRIES = [
    620, 1787, 2245, 2866, 3296, 3647, 4026, 4333, 4634, 5422, 5595, 5912, 5962, 7047, 7480, 7727, 7976, 8012, 8082,
];

// letter: [first entry, last entry, number of names]
export const LETTER_GROUPS = {
    A: [1, 619, 619], B: [621, 1174, 554], C: [1175, 1786, 612], D: [1788, 2244, 457], E: [2246, 2560, 315],
    F: [2561, 2865, 305], G: [2867, 3295, 429], H: [3297, 3646, 350], I: [3648, 3821, 174], J: [3822, 4025, 204],
    K: [4027, 4332, 306], L: [4334, 4633, 300], M: [4635, 5215, 581], N: [5216, 5421, 206], O: [5423, 5594, 172],
    P: [5596, 5911, 316], Q: [5913, 5961, 49], R: [5963, 6377, 415], S: [6378, 7046, 669], T: [7048, 7479, 432],
    U: [7481, 7556, 76], V: [7557, 7726, 170], W: [7728, 7975, 248], X: [7977, 8011, 35], Y: [8013, 8081, 69],
    Z: [8083, 8154, 72],
};

// Stored texts that do not follow the two-blanks-name-padding form.
export const STORED_EXCEPTIONS = new Map([
    [263, '  Alpholicyanistrell'],
    [3000, ' Geraint '],
]);

// Stored lengths over all entries.
export const STORED_LENGTH_TOTALS = new Map([[6, 257], [9, 1], [10, 5985], [14, 1837], [18, 73], [20, 1]]);

// [first entry, second entry, name]
export const REPEATED = [
    [1175, 1177, "C'sid"], [3648, 3650, 'Ia'], [3822, 3824, "J'Tal"], [4334, 4336, 'Labhruinn'],
    [5423, 5425, "O'Bryon"], [7728, 7730, 'Waamage'],
];

// Neighbours that stand in reverse order: [entry, name, next name].
export const REVERSED = [
    [2248, 'Eadbeorht', 'Eada'], [2869, 'Gabriela', 'Gaben'], [3299, 'Hachiman', 'Hacer'],
    [5218, 'Nacer', 'Naburn'], [5965, 'Rabben', 'Ra-Kul'], [7050, 'Taburner', 'Tabbert'],
    [8085, 'Zachariah', 'Zaccarrio'],
];

export const WITH_APOSTROPHE = [
    [144, "Ak'Amun"], [414, "Ar'"], [489, "Arte'"], [621, "B'jan"], [1175, "C'sid"], [1177, "C'sid"],
    [1207, "Caf'es"], [1208, "Cafe'"], [1420, "Ch'ian"], [1421, "Ch'kolrath"], [1788, "D'aal"], [1789, "D'urd"],
    [1887, "Darq'ab"], [2867, "G'Narl"], [3266, "Guy d'Gax"], [3659, "Ibreaka'unoze"], [3822, "J'Tal"],
    [3824, "J'Tal"], [4027, "K'Ning"], [4028, "K'Thorr"], [4029, "K'tala"], [4170, "Ki'Alae"], [4265, "Kr'll"],
    [4635, "M'rina"], [4867, "Maud'dib"], [5042, "Mine'"], [5106, "Moll'ar"], [5168, "Muad'dib"],
    [5423, "O'Bryon"], [5425, "O'Bryon"], [5566, "Ost'Alawego"], [5963, "R'Stan"], [6058, "Raven's Bow"],
    [6378, "S'Lantheros"], [6607, "Sh'Olmar"], [7048, "T'Ch'aikotta"], [7455, "Twizzl'r"], [7551, "Uval a'Baal"],
    [7557, "V'nebree"], [7558, "V'nika"], [7977, "X'Oaan"], [7978, "X'Rae"], [7979, "X'Tra"], [8013, "Ya'an"],
    [8052, "Ynnd'r"],
];

export const WITH_HYPHEN = [
    [153, 'Al-Rashid'], [669, 'Bam-Bam'], [1437, 'Chao-Li'], [1933, 'Dean-El'], [3015, 'Gern-y-fhain'],
    [3267, 'Guy-Fern'], [3381, 'Hast-Ra-Kodi'], [3550, 'Hor-em-akhet'], [4031, 'Ka-Ron-Tu'], [4226, 'Knick-Knick'],
    [4242, 'Konat-Kale'], [4351, 'Laissez-Faire'], [4434, 'Leng-Hioh'], [4490, 'Lin-Quan'], [5126, 'Mor-Am'],
    [5406, 'Nunoo-Quarcoo'], [5909, 'Pyro-lite'], [5966, 'Ra-Kul'], [6641, 'Shen-sajitseh'], [6670, 'Shu-wikikik'],
    [7146, 'Teh-bor'], [7659, 'Vi-en'], [7921, 'Wood-leg'], [7922, 'Wooden-leg'], [8137, 'Zhao-Ping'],
];

export const WITH_BLANK = [
    [242, 'All Harin'], [1034, 'Brave Tongue'], [1877, 'Dark Horse'], [2058, 'Distant Smoke'], [3198, 'Grey Mage'],
    [3266, "Guy d'Gax"], [3775, 'Iron Angel'], [3934, 'Jizm Spazm'], [4109, 'Ke Fu'], [4427, 'Left Ear'],
    [5141, 'Morgan le Fey'], [5446, 'Of Ye'], [5890, 'Purple Moon'], [6058, "Raven's Bow"], [6085, 'Red Eagle'],
    [6801, 'Smoke Paws'], [6815, 'Soft Paws'], [6900, 'Star Freedom'], [6943, 'Stiff Tail'], [7074, 'Tall Tree'],
    [7195, 'The Masque'], [7456, 'Two Dawns'], [7551, "Uval a'Baal"], [7804, 'Web Thief'], [7879, 'Winding Path'],
    [8028, 'Ye Bek'],
];

export const WITH_INNER_CAPITAL = [
    [1066, 'BrightHelm'], [1620, 'ConDoin'], [2173, 'DuFeau'], [2731, 'FinFanFoom'], [3478, 'HeyYou'],
    [3614, 'HuldraIda'], [3727, 'ImmaIngrida'], [4642, 'MacAllus'], [4643, 'MacBeth'], [4644, 'MacDuff'],
    [4645, 'MacShane'], [4747, 'MarDuke'], [4897, 'McCoy'], [4943, 'MenardMichel'], [6182, 'RikkiTikkiTavi'],
    [6283, 'RoseMary'], [6379, 'SIgna'], [6452, 'SanSui'], [6657, 'ShiraLea'], [7457, 'TwoDawns'], [7559, 'VIncente'],
];

// Further entries that are fixed by number: the first and last of each bank, the examples of the stored form and
// the neighbours quoted to show the order.
export const OTHER_NAMED = [
    [1, 'Aache'], [263, 'Alpholicyanistrell'], [1500, 'Ciarda'], [1501, 'Ciatha'], [3000, 'Geraint'],
    [3001, 'Gerald'], [4500, 'Linor'], [4501, 'Linsiber'], [6000, 'Rajive'], [6001, 'Rak'], [7000, 'Suresail'],
    [7001, 'Surflete'], [8154, 'Zodeeb'], [3648, 'Ia'], [6003, 'Ralegeal'], [6004, 'Ralf'], [6005, 'Ralibe'],
    [6006, 'Ralph'], [6007, 'Ralsaed'], [4741, 'Maodighomhnaigh'], [6286, 'Rosemary'], [4646, 'Macamp'],
    [5964, 'Ra'],
];

export const DISTINCT_NAMES = 8129;
export const CASE_ONLY_PAIR = [6283, 6286];
