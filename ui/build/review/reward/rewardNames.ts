/**
 * Names and keywords for new named Mythic gear: six ideas drawn from the boss, its zone and the wear slot,
 * themed by the words they share, and the keywords a name gives the item.
 */

export interface RewardNameTheme {
  readonly words: readonly string[];
  readonly roots: readonly [string, string, string];
  readonly epithets: readonly [string, string, string];
}

/** A theme applies when any of its words appears inside the boss's, zone's or inspiration's text. */
export const rewardNameThemes: readonly RewardNameTheme[] = [
  {
    words: ['frost', 'snow', 'ice', 'winter', 'glacier'],
    roots: ['Rime', 'Winter', 'Hoarfrost'],
    epithets: ['Last Thaw', 'White Silence', 'Long Winter'],
  },
  {
    words: ['flame', 'fire', 'ash', 'ember', 'volcan', 'inferno'],
    roots: ['Ember', 'Cinder', 'Ash'],
    epithets: ['Last Ember', 'Burning Vow', 'Ashen Crown'],
  },
  {
    words: ['sea', 'ocean', 'river', 'port', 'tide', 'water'],
    roots: ['Tide', 'Pearl', 'Deep'],
    epithets: ['Drowned Oath', 'Returning Tide', 'Salt Throne'],
  },
  {
    words: ['grave', 'dead', 'crypt', 'bone', 'lich', 'tomb', 'ghost'],
    roots: ['Grave', 'Pale', 'Bone'],
    epithets: ['Last Vigil', 'Silent Choir', 'Unquiet King'],
  },
  {
    words: ['forest', 'wood', 'grove', 'tree', 'thorn', 'wild', 'griffin', 'farm'],
    roots: ['Briar', 'Thorn', 'Verdant'],
    epithets: ['Wild Covenant', 'First Harvest', 'Elder Grove'],
  },
  {
    words: ['storm', 'thunder', 'lightning', 'wind', 'sky'],
    roots: ['Storm', 'Gale', 'Thunder'],
    epithets: ['Broken Sky', 'Thunder King', 'Final Tempest'],
  },
  {
    words: ['temple', 'holy', 'priest', 'paladin', 'sun', 'sacred'],
    roots: ['Dawn', 'Halo', 'Oath'],
    epithets: ['First Light', 'Sacred Promise', 'Unbroken Vow'],
  },
  {
    words: ['shadow', 'dark', 'night', 'ninja', 'assassin'],
    roots: ['Dusk', 'Night', 'Shade'],
    epithets: ['Black Hour', 'Silent Watch', 'Veiled Moon'],
  },
];

const plainTheme: RewardNameTheme = {
  words: [],
  roots: ['Oath', 'Iron', 'Echo'],
  epithets: ['Last Sovereign', 'Broken Promise', 'Forgotten Age'],
};

type Nouns = readonly [string, string, string];

/** Three nouns per wear slot; the ideas take them in turn. */
export const rewardSlotNouns: Readonly<Record<string, Nouns>> = {
  LIGHT: ['Beacon', 'Lantern', 'Star'],
  FINGER: ['Signet', 'Seal', 'Promise'],
  NECK: ['Heart', 'Talisman', 'Torc'],
  BODY: ['Bulwark', 'Vestment', 'Aegis'],
  HEAD: ['Crown', 'Visage', 'Diadem'],
  LEGS: ['Stride', 'Greaves', 'March'],
  FEET: ['Footfall', 'Tread', 'Passage'],
  HANDS: ['Grasp', 'Gauntlets', 'Touch'],
  ARMS: ['Embrace', 'Vambraces', 'Reach'],
  SHIELD: ['Aegis', 'Bastion', 'Ward'],
  ABOUT: ['Mantle', 'Shroud', 'Cloak'],
  WAIST: ['Girdle', 'Binding', 'Belt'],
  WRIST: ['Bond', 'Bracer', 'Shackle'],
  WIELD: ['Oathbreaker', 'Fang', 'Requiem'],
  HOLD: ['Testament', 'Relic', 'Heart'],
  FACE: ['Mask', 'Visage', 'Veil'],
  EAR: ['Whisper', 'Echo', 'Keepsake'],
  SHEATH: ['Rest', 'Scabbard', 'Vigil'],
};
const plainNouns: Nouns = ['Relic', 'Legacy', 'Token'];

const fillerWords = new Set([
  'the',
  'a',
  'an',
  'of',
  'and',
  'in',
  'on',
  'at',
  'to',
  'is',
  'here',
  'stands',
  'standing',
  'with',
  'zone',
  'boss',
]);

// eslint-disable-next-line no-control-regex -- the game's colour codes start with ESC
const COLOUR_CODE = /\u001b\[[0-9;]*m/g;

/** The telling words of a name: no colour codes, punctuation or filler, each longer than two letters. */
function tellingWords(name: string): string[] {
  return name
    .replace(COLOUR_CODE, '')
    .replace(/[^\p{L}\p{N}' -]/gu, ' ')
    .split(' ')
    .filter((word) => word.length > 2 && !fillerWords.has(word.toLowerCase()));
}

/** The last two telling words, each capitalised, or `fallback` when there are none. */
function shortTitle(name: string, fallback: string): string {
  const words = tellingWords(name).slice(-2);
  return words.length === 0
    ? fallback
    : words.map((word) => word.charAt(0).toUpperCase() + word.slice(1)).join(' ');
}

export interface RewardNameIdea {
  readonly name: string;
  readonly reason: string;
}

/**
 * Six names for a reward of `slot` dropped by `bossName` in `zoneName`; `round` turns to the next theme,
 * root, noun and epithet. Repeats and names already in use (ignoring case) are left out.
 */
export function rewardNameIdeas(
  bossName: string,
  zoneName: string,
  slot: string,
  inspiration: string,
  round: number,
  existingNames: readonly string[],
): RewardNameIdea[] {
  const text = `${zoneName} ${bossName} ${inspiration}`.toLowerCase();
  const matches = rewardNameThemes.filter((theme) => theme.words.some((word) => text.includes(word)));
  const turn = Math.max(0, Math.trunc(round));
  const theme = matches.length === 0 ? plainTheme : (matches[turn % matches.length] ?? plainTheme);
  const boss = shortTitle(bossName, 'the Sovereign');
  const zone = shortTitle(zoneName, 'the Lost Realm');
  const nouns = rewardSlotNouns[slot] ?? plainNouns;
  const k = turn % 3;
  const [root, noun, epithet] = [theme.roots[k], nouns[k], theme.epithets[k]];
  const names = [
    `${boss}’s ${noun}`,
    `${root}${noun.toLowerCase()}`,
    `${noun} of the ${epithet}`,
    `${zone} ${noun}`,
    `${root}bound ${nouns[(k + 1) % 3]}`,
    `${boss}’s Last ${nouns[(k + 2) % 3]}`,
  ];
  const taken = new Set(existingNames.map((name) => name.toLowerCase()));
  const reason = `${slot.toLowerCase()} · ${theme.roots.join(' / ')} imagery from ${zoneName} and ${bossName}`;
  return [...new Set(names)]
    .filter((name) => !taken.has(name.toLowerCase()))
    .map((name) => ({ name, reason }));
}

const keywordFillers = new Set(['the', 'a', 'an', 'of', 'and']);

/** The keywords of a reward: the name's and slot's words in lower case, each once, without filler. */
export function rewardKeywords(name: string, slot: string): string {
  const words = `${name} ${slot}`
    .toLowerCase()
    .replace(/[^a-z0-9 ]/g, ' ')
    .split(' ')
    .filter((word) => word !== '' && !keywordFillers.has(word));
  return [...new Set(words)].join(' ');
}
