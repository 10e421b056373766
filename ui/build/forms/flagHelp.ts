/**
 * What each flag of the builders' flag chips does, by flag group, and which of the game's flag names are
 * offered at all: placeholders and flags the game keeps only for old records are left out.
 */
export type FlagGroup = 'room' | 'mob' | 'affect' | 'wear' | 'object' | 'object2';

const flagHelp: Readonly<Record<FlagGroup, Readonly<Record<string, string>>>> = {
  room: {
    DARK: 'The room is dark without a light source or a way to see in darkness.',
    DEATH: 'Death trap: entering this room kills a mortal. Use only with clear warning and an escape route.',
    NO_MOB:
      'Ordinary mobile wandering will not move a mob into this room; zone resets can still place mobs here.',
    INDOORS: 'The room is indoors, affecting weather and outdoor-only behavior.',
    '!GATE': 'Prevents magical gates from opening into this room.',
    DUMP: "Legacy dump room flag. Use only where the area's cleanup behavior is intended.",
    MOVING: 'Marks a moving room, such as transport. Check its special procedure before using it.',
    '!MAGIC': 'Magic is blocked in this room.',
    PRIVATE: 'Limits entry and teleporting into an occupied private room.',
    PEACEFUL: 'Combat cannot be started in this room.',
    GODROOM: 'Immortal-only room; mortals cannot enter normally.',
    '!CRIME': 'Crime-related commands are restricted here.',
    CAMPSITE: 'Marks a campsite for camping-related game behavior.',
    SOUNDPROOF: 'Prevents room noise and some speech from reaching outside.',
    '!TRACK': 'Tracking and pathfinding cannot route through this room.',
    TUNNEL: 'Only one character may occupy this room at a time.',
    '!SUMMON': 'Players cannot summon a target into this room.',
    '!TELEPORT': 'Teleportation into this room is blocked.',
  },
  mob: {
    SPC: "Calls the mobile's assigned special procedure, if it has one.",
    SNTNL: 'Sentinel: the mobile stays put instead of wandering.',
    '!FLEE':
      'Prevents mortal players in the room from fleeing or retreating while this mobile is standing or fighting.',
    SCAV: 'Scavenger: the mobile may pick up items lying in its room.',
    'N-THF': 'Nice thief: thieves should not target this mobile with steal.',
    AGR: 'Aggressive: the mobile may initiate attacks on nearby players.',
    'ST-ZNE': 'Stay zone: the mobile will not wander out of its home zone.',
    WIMP: 'Wimpy: the mobile may flee when hurt; aggression is limited to sleeping targets.',
    '!SUMMON': 'The mobile cannot be summoned away from its location.',
    MH0: 'Adds one attack per combat round. Alone: two total; with MH1: four total.',
    MH1: 'Adds two attacks per combat round. Alone: three total; with MH0: four total.',
    MEM: 'Memory: the mobile remembers attackers and may pursue them later.',
    CLONE: 'Legacy clone marker. Use only for an area whose clone behavior is intentional.',
    '!SGGST': 'Do not suggest this mobile as a target in legacy recommendation systems.',
    '!PURGE': 'Protects the mobile from ordinary purge commands.',
    '!CHARM': 'The mobile cannot be charmed.',
    FIDO: 'May eat corpses it finds in the room.',
    JANITOR: 'May pick up and remove litter from its room.',
    GUARD: 'City guard behavior: may respond to crime or nearby aggression.',
    QHEAL: 'Quick healing: the mobile recovers hit points faster than usual.',
    '!CALM': 'The mobile resists calming effects.',
    AWARE: 'Cannot be backstabbed or circled.',
    '!SCARE': 'Cannot be frightened into fleeing by Scare.',
    '!INSIGHT': 'Blocks Tactical Insight from reading or exposing this mob.',
    '!SLEEP': 'Immune to sleep effects.',
    '!BASH': 'Immune to bash knockdown.',
    '!BLIND': 'Immune to blindness effects.',
  },
  affect: {
    BLIND: 'Blinded: sight and accuracy are impaired.',
    INVIS: 'Invisible to ordinary sight.',
    'DET-ALIGN': "Can detect another character's alignment.",
    'DET-INVIS': 'Can see invisible targets.',
    'DET-MAGIC': 'Can detect magical auras on items.',
    'SENSE-LIFE': 'Can sense living presences.',
    WWALK: 'Can walk across water.',
    SANCT: 'Sanctuary: incoming damage is reduced. This makes the mob harder to kill.',
    CURSE: 'Cursed; some beneficial actions are restricted.',
    INFRA: 'Infravision: can see heat signatures in the dark.',
    POISON: 'Poisoned; suffers periodic damage or recovery penalties.',
    'PR-EVIL': 'Protection against evil-aligned opponents.',
    'PR-GOOD': 'Protection against good-aligned opponents.',
    SLEEP: 'Asleep and unable to act until awakened.',
    '!TRACK': 'Cannot be tracked by ordinary means.',
    FLY: 'Flying above the ground.',
    REGENERATE: 'Regeneration effect improves recovery.',
    SNEAK: 'Moves quietly and is harder to notice.',
    HIDE: 'Hidden from ordinary view.',
    ORB: 'Protected by an orb effect.',
  },
  wear: {
    TAKE: 'Can be picked up and carried. Usually combine with a wearable slot.',
    FINGER: 'Worn in a ring slot; characters have two finger slots.',
    NECK: 'Worn around the neck; characters have two neck slots.',
    BODY: 'Worn on the torso.',
    HEAD: 'Worn on the head.',
    LEGS: 'Worn on the legs.',
    FEET: 'Worn on the feet.',
    HANDS: 'Worn on the hands.',
    ARMS: 'Worn on the arms.',
    SHIELD: 'Equipped as a shield.',
    ABOUT: 'Worn over the body, such as a cloak.',
    WAIST: 'Worn around the waist.',
    WRIST: 'Worn on a wrist; characters have two wrist slots.',
    WIELD: 'Wielded as a weapon.',
    HOLD: 'Held in a hand without wielding.',
    THROW: 'May be thrown.',
    FACE: 'Worn on the face.',
    EAR: 'Worn on an ear.',
    SHEATH: 'Equipped in the blade-sheath slot.',
  },
  object: {
    GLOW: 'The object visibly glows.',
    HUM: 'The object emits a hum.',
    DARK: 'The object darkens its surroundings.',
    LOCK: 'The object is locked or lockable by its legacy object behavior.',
    EVIL: 'Evil-aligned object.',
    INVIS: 'Invisible unless the viewer can detect invisible objects.',
    MAG: 'Magical object.',
    NODROP: 'Cannot be dropped normally.',
    BLESS: 'Blessed object.',
    'ANTI-GOOD': 'Good-aligned characters cannot use this item.',
    'ANTI-EVIL': 'Evil-aligned characters cannot use this item.',
    'ANTI-NEUTRAL': 'Neutral-aligned characters cannot use this item.',
    NEUTRAL: 'Marks the item as neutral-aligned.',
    GOOD: 'Marks the item as good-aligned.',
    NOMORT: 'Mortals cannot use this item.',
    NOMAGE: 'Mages cannot use this item.',
    NOCLER: 'Clerics cannot use this item.',
    NOTHF: 'Thieves cannot use this item.',
    NOWAR: 'Warriors cannot use this item.',
    NOPAL: 'Paladins cannot use this item.',
    NOAPAL: 'Antipaladins cannot use this item.',
    NONINJA: 'Ninjas cannot use this item.',
    NOMONK: 'Monks cannot use this item.',
    LIMITED: 'Legacy limited-load item; world-load limits may restrict its availability.',
    NOPURGE: 'Protected from ordinary purge commands.',
    NORENT: 'Cannot be kept by renting.',
    SPEC: 'The object has special-procedure behavior when assigned one.',
    NODONATE: 'Cannot be donated.',
    NODRUID: 'Druids cannot use this item.',
    NOBARD: 'Bards cannot use this item.',
    HIDDEN: 'Hidden from ordinary room listings.',
  },
  object2: {
    NOSELL: 'Shops will not buy this item.',
    UNIQUE: 'Only one copy may be kept under unique-item rules.',
    NOINVIS: 'Prevents the item from being made invisible.',
    FAVORITE: 'Marked as a favorite item.',
  },
};

/** The help of a flag in its group, or a warning that nothing is known about it. */
export function flagHelpText(group: FlagGroup, flag: string): string {
  return (
    (Object.hasOwn(flagHelp[group], flag) ? flagHelp[group][flag] : undefined) ??
    `Legacy ${flag} flag. Its effect is not documented here; check the game help or source before enabling it.`
  );
}

const hiddenNames = new Set(['HELPER', 'RESERVED', 'NOSOHEI', 'NORANGER']);

/** Whether a flag of the game's list is offered as a chip: placeholders and retired flags are not. */
export function isOfferedFlag(flag: string): boolean {
  const name = flag.toUpperCase();
  if (name === '' || hiddenNames.has(name)) return false;
  return !(name.startsWith('UU_') || name.startsWith('UNUSED') || name.startsWith('BFS_MARK'));
}

/** The flag list with `flag` switched: added at the end when absent, removed (every copy) when present. */
export function toggleFlag(on: readonly string[], flag: string): string[] {
  return on.includes(flag) ? on.filter((name) => name !== flag) : [...on, flag];
}
