/**
 * An item as a builder meets it on the engine interface, the catalogues the game names its values with and
 * where it loads, and a session that answers the object form's reads from them, for tests and the
 * workbench page.
 */
import type { ObjectRecord } from '../build/model/prototypeRecord';
import type { BuilderMeta } from '../session/builder/prototypeRequests';
import { FixtureBuilderGame } from './fixtureBuilderGame';
import { builderMeta } from './mythicTesting';

/** The builder catalogues of an engine that names item values and lists where items load. */
export const objectMeta = (extra: Partial<Record<string, unknown>> = {}): BuilderMeta =>
  builderMeta({
    affects: ['BLIND', 'INVISIBLE', 'DETECT_INVIS', 'SANCTUARY', 'SNEAK', 'FLYING'],
    wear: ['TAKE', 'FINGER', 'NECK', 'BODY', 'HEAD', 'SHIELD', 'WIELD', 'HOLD'],
    item_types: [
      'LIGHT',
      'SCROLL',
      'WAND',
      'STAFF',
      'WEAPON',
      'ARMOR',
      'WORN',
      'CONTAINER',
      'NOTE',
      'INSTRUMENT',
    ],
    extra: ['GLOW', 'HUM', 'MAG', 'NODROP', 'BLESS', 'NOMAGE', 'NOMONK', 'UU_OLD'],
    extra2: ['NOSELL', 'UNIQUE', 'NOINVIS', 'FAVORITE'],
    wear_spells: ['detect invisibility', 'infravision', 'sanctuary', 'fly'],
    object_values: true,
    object_loads: true,
    ...extra,
  });

/** A runed longsword with two bonuses, a worn spell and an attack type the catalogue does not name. */
export const runedBlade = (patch: Partial<ObjectRecord> = {}): ObjectRecord => ({
  kind: 'obj',
  vnum: 3020,
  revision: 4,
  zone: 30,
  keywords: 'sword runed longsword',
  short: 'a runed longsword',
  long: 'A runed longsword lies here, its blade etched with frost.\n',
  action: 'The runes flare as you swing.',
  looks: [{ words: 'runes', text: 'Frost-blue runes run the length of the blade.' }],
  type: 'WEAPON',
  minlevel: 20,
  weight: 8,
  cost: 900,
  rent: 90,
  values: [2, 3, 8, 14],
  wear: ['TAKE', 'WIELD'],
  extra: ['GLOW', 'MAG'],
  extra2: ['UNIQUE', 'SOULBOUND'],
  spells: ['infravision', '', ''],
  perms: ['FLYING'],
  applies: [
    { slot: 0, stat: 'DAMROLL', by: 3 },
    { slot: 1, stat: 'HITROLL', by: 2 },
    { slot: 2, stat: 'NONE', by: 0 },
    { slot: 3, stat: 'NONE', by: 0 },
  ],
  mythic_profile: null,
  mythic_eligible: true,
  supportedExtra2Flags: ['NOSELL', 'UNIQUE'],
  unavailableFields: ['perm', 'extra2.NOINVIS'],
  unavailableFieldReasons: { perm: 'This engine cannot save permanent affects yet.' },
  ...patch,
});

const unused = { label: '', kind: 'unused', choices: [], hint: '' };
const number = (label: string, hint = '') => ({ label, kind: 'number', choices: [], hint });

/** The game's value catalogues by item type, as "Builder.ObjectValues" sends them. */
export const valueCatalogAnswers: Readonly<Record<string, Record<string, unknown>>> = {
  WEAPON: {
    fields: [
      {
        label: 'Weapon flags',
        kind: 'flags',
        choices: [
          [1, 'POISONED'],
          [2, 'FLAMING'],
          [4, 'FROST'],
        ],
        hint: '',
      },
      number('Damage dice'),
      number('Dice sides'),
      {
        label: 'Attack type',
        kind: 'attack',
        choices: [
          [0, 'HIT'],
          [3, 'SLASH'],
          [11, 'PIERCE'],
          [7, 'BLUDGEON'],
        ],
        hint: 'The verb the game uses for each hit.',
      },
    ],
    spells: [],
  },
  WAND: {
    fields: [
      number('Casting level'),
      number('Maximum charges'),
      number('Charges remaining'),
      { label: 'Spell', kind: 'spell', choices: [], hint: '' },
    ],
    spells: [
      [12, 'magic missile', true],
      [31, 'fireblast', false],
      [5, 'cure light', true],
    ],
  },
  CONTAINER: {
    fields: [
      number('Holds (weight)'),
      {
        label: 'Lock flags',
        kind: 'flags',
        choices: [
          [1, 'CLOSEABLE'],
          [2, 'PICKPROOF'],
          [4, 'CLOSED'],
          [8, 'LOCKED'],
        ],
        hint: '',
      },
      number('Key object', 'The object that opens it; -1 for none.'),
      unused,
    ],
    spells: [],
  },
};

/** Where the longsword loads: a chieftain wields it, a vault holds one, a boss drops it and a smith sells it. */
export const bladeLoads = {
  resets: [
    {
      zone: 30,
      line: 14,
      editable: true,
      kind: 'equip',
      slotName: 'wield',
      mob: 3010,
      mobName: 'the frost chieftain',
      room: 3042,
      max: 1,
      chance: 100,
      if: 1,
    },
    {
      zone: 41,
      line: 6,
      editable: false,
      kind: 'put',
      container: 4105,
      containerName: 'an iron-banded chest',
      max: 2,
      chance: 25,
      if: 0,
    },
  ],
  mythics: [{ mob: 3010, mobName: 'the frost chieftain', chance: 4 }],
  shops: [{ shop: 7, keeper: 3005, keeperName: 'the weaponsmith' }],
};

/**
 * A fixture game that also answers the object form's own reads: each type's value catalogue and where an
 * item loads. A type without a catalogue is refused as the game refuses it.
 */
export class ObjectFormSession extends FixtureBuilderGame {
  constructor(
    private readonly loads: Record<string, unknown> = bladeLoads,
    private readonly catalogs = valueCatalogAnswers,
  ) {
    super([]);
  }

  override gmcp(pkg: string, data?: Parameters<FixtureBuilderGame['gmcp']>[1]): void {
    super.gmcp(pkg, data);
    const asked = this.sent.at(-1)?.data ?? {};
    const reply = (answer: string, payload: Record<string, unknown>) =>
      queueMicrotask(() => this.receive(answer, { ...payload, request_id: asked.request_id }));
    if (pkg === 'Builder.Loads') reply('Builder.Loads', { ...this.loads, vnum: asked.vnum });
    if (pkg !== 'Builder.ObjectValues') return;
    const type = String(asked.type);
    const catalog = Object.hasOwn(this.catalogs, type) ? this.catalogs[type] : undefined;
    if (catalog) reply('Builder.ObjectValues', { ...catalog, type, page: 0, more: false });
    else reply('Builder.Result', { ok: false, message: `No value catalogue for ${type} items.` });
  }
}
