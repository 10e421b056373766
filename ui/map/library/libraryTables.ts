/** The Library's fixed tables: labels of slots, classes, sources and key places, and its display limits. */

/** Wear flag to slot label, in the order the slot choice offers them. */
export const slotLabels: ReadonlyMap<string, string> = new Map([
  ['FINGER', 'Finger'],
  ['NECK', 'Neck'],
  ['BODY', 'Body'],
  ['HEAD', 'Head'],
  ['LEGS', 'Legs'],
  ['FEET', 'Feet'],
  ['HANDS', 'Hands'],
  ['ARMS', 'Arms'],
  ['SHIELD', 'Shield'],
  ['ABOUT', 'About body'],
  ['WAIST', 'Waist'],
  ['WRIST', 'Wrist'],
  ['WIELD', 'Weapon'],
  ['HOLD', 'Held'],
  ['FACE', 'Face'],
  ['EAR', 'Ear'],
  ['SHEATH', 'Sheath'],
  ['THROW', 'Thrown'],
]);

/** Class-restriction flag to the class it keeps out, in the order the class choice offers them. */
export const classRestrictions: ReadonlyMap<string, string> = new Map([
  ['NOMAGE', 'Magic User'],
  ['NOCLER', 'Cleric'],
  ['NOTHF', 'Thief'],
  ['NOWAR', 'Warrior'],
  ['NOPAL', 'Paladin'],
  ['NOAPAL', 'AntiPaladin'],
  ['NONINJA', 'Ninja'],
  ['NOMONK', 'Monk'],
  ['NODRUID', 'Druid'],
  ['NOBARD', 'Bard'],
]);

export const itemTypes = [
  'WEAPON',
  'ARMOR',
  'WORN',
  'LIGHT',
  'POTION',
  'SCROLL',
  'WAND',
  'STAFF',
  'CONTAINER',
  'INSTRUMENT',
  'KEY',
  'DEVICE',
  'TREASURE',
  'OTHER',
] as const;

/** The stats items can be sorted by. */
export const sortStats = [
  'DAMROLL',
  'HITROLL',
  'HIT',
  'MANA',
  'STR',
  'DEX',
  'CON',
  'INT',
  'WIS',
  'CHARISMA',
  'HIT_REGEN',
  'MANA_REGEN',
  'SAVE_SPELL',
] as const;

/** Item types whose values 1 and 2 are damage dice. */
export const diceItemTypes: ReadonlySet<string> = new Set(['WEAPON', 'INSTRUMENT']);

/** Item types whose value 4 is a level requirement. */
export const levelValueTypes: ReadonlySet<string> = new Set(['WEAPON', 'ARMOR', 'WORN', 'INSTRUMENT']);

export type SourceHow = 'worn' | 'carried' | 'death' | 'shop' | 'room' | 'inside';

/** Ways of getting an item from a mobile; these make the mobile's list of known items. */
export const mobSourceKinds: ReadonlySet<string> = new Set(['worn', 'carried', 'death', 'shop']);

/** How a source reads on an item's page. */
export const sourceLabels: Readonly<Record<string, string | undefined>> = {
  worn: 'Worn by',
  carried: 'Carried by',
  death: 'Dropped when it dies:',
  shop: 'Sold by',
  room: 'Lying in room',
  inside: 'Inside',
};

/** How a known item reads on its mobile's page. */
export const heldLabels: Readonly<Record<string, string>> = {
  worn: 'Wears',
  carried: 'Carries',
  death: 'Drops on death',
  shop: 'Sells',
};

/** Key place kind to its title, in display order. */
export const placeKinds: ReadonlyMap<string, string> = new Map([
  ['bank', 'Bank'],
  ['vault', 'Account vault'],
  ['reception', 'Rent (reception)'],
  ['blacksmith', 'Blacksmith and forge'],
  ['guild', 'Guildmasters'],
  ['healer', 'Healer'],
  ['luthier', 'Luthier (instruments)'],
  ['post', 'Post office'],
  ['shop', 'Shops'],
  ['pets', 'Pet shop'],
  ['donation', 'Donation room'],
  ['healing', 'Healing room'],
  ['gateway', 'Gateways'],
  ['board', 'Bulletin boards'],
]);

/** Rows of a result list. */
export const resultRowLimit = 250;
/** Sources listed on an item's page. */
export const itemSourceLimit = 60;
/** Room numbers listed in a mobile's "Loads in". */
export const loadRoomLimit = 8;
