import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { startSim, type Sim } from '../sim';
import { EngineTestClient, type Frame } from '../testing/engine-client';
import { TelnetTestClient } from '../testing/telnet-client';
import type { Character, Item } from '../game/beings';

let sim: Sim;
beforeEach(async () => {
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
});
afterEach(async () => {
  await sim.stop();
});

function character(name: string): Character {
  const ch = sim.game.character(name);
  if (!ch) throw new Error(`${name} is not playing.`);
  return ch;
}

function idOf(item: Item | undefined): string {
  if (!item) throw new Error('The item is not there.');
  return String(item.id);
}

async function playing(name: string, password: string): Promise<EngineTestClient> {
  const client = await EngineTestClient.connect(sim.engineUrl);
  await client.login(name, password);
  await client.request('Client.Options', { inspect_refs: true });
  return client;
}

/** The marked text frames that arrived after `from` frames, as [text, mark]. */
function marked(client: EngineTestClient, from: number): [unknown, unknown][] {
  return client
    .frames()
    .slice(from)
    .filter((f) => f.type === 'text' && f['inspectionRef'] !== undefined)
    .map((f) => [f['text'], f['inspectionRef']]);
}

/** Sends a command and waits for its text and the prompt after it; gives the frames it brought. */
async function command(client: EngineTestClient, line: string, expected: string): Promise<Frame[]> {
  const from = client.frames().length;
  const since = () => client.frames().slice(from);
  client.input(line);
  await client.waitFor(() => {
    const frames = since();
    const shown = frames.findIndex((f) => String(f['text'] ?? '').includes(expected));
    return shown >= 0 && frames.slice(shown).some((f) => f.type === 'prompt');
  }, `waiting for ${expected}`);
  return since();
}

const dataOf = async (client: EngineTestClient, method: string, params: Record<string, unknown>) =>
  (await client.request(method, params))['data'] as Record<string, unknown>;

describe('inspection marks in the game text', () => {
  it('marks carried stacks, worn items, the floor and known abilities, each on a frame of its own', async () => {
    const mirelle = await playing('Mirelle', 'sunlight');
    const ch = character('Mirelle');
    const [potion, second] = ch.inventory.map((item) => String(item.id));
    const from = mirelle.frames().length;
    await command(mirelle, 'inventory', 'You are carrying');
    await command(mirelle, 'equipment', 'You are using');
    await command(mirelle, 'skills', 'You know');
    const cap = idOf(ch.equipment.get('head'));
    const torch = idOf(ch.equipment.get('hold'));
    expect(marked(mirelle, from)).toEqual([
      [' (2) \u001b[32ma small red potion\u001b[0m\n', { source: 'inventory', ids: [potion, second] }],
      [expect.stringContaining('a leather cap'), { source: 'equipment', slot: 6, id: cap }],
      [expect.stringContaining('a wooden torch'), { source: 'equipment', slot: 17, id: torch }],
      [' armor            spell\n', { source: 'ability', name: 'armor' }],
      [' bless            spell\n', { source: 'ability', name: 'bless' }],
      [' cure light       spell\n', { source: 'ability', name: 'cure light' }],
    ]);
    await command(mirelle, 'drop potion', 'You drop');
    const look = await command(mirelle, 'look', 'Temple');
    expect(look.filter((f) => f['inspectionRef']).map((f) => f['inspectionRef'])).toEqual([
      { source: 'room', id: potion },
    ]);
    mirelle.close();
  });

  it('sends no marks to a client that did not ask for them', async () => {
    const client = await EngineTestClient.connect(sim.engineUrl);
    await client.login('Mirelle', 'sunlight');
    const frames = await command(client, 'inventory', 'You are carrying');
    expect(frames.filter((f) => f['inspectionRef'] !== undefined)).toEqual([]);
    expect(client.text()).toContain(' (2) \u001b[32ma small red potion');
    client.close();
  });
});

describe('item and ability cards', () => {
  it('describes a worn item with its slot and a carried one with no slot to compare', async () => {
    const mirelle = await playing('Mirelle', 'sunlight');
    const ch = character('Mirelle');
    const cap = idOf(ch.equipment.get('head'));
    const worn = await dataOf(mirelle, 'Item.Inspect', { source: 'equipment', slot: 6, id: cap });
    expect(worn).toMatchObject({
      version: 1,
      worn: { slot: 6, slotName: 'Head' },
      comparisons: [],
      item: {
        name: 'a leather cap',
        known: true,
        type: 'armor',
        armorRating: 2,
        minimumLevel: 1,
        vnum: 3023,
      },
    });
    const potion = idOf(ch.inventory[0]);
    const carried = await dataOf(mirelle, 'Item.Inspect', { source: 'inventory', id: potion });
    expect(carried).toMatchObject({ comparisons: [], item: { spells: ['cure light'], type: 'potion' } });
    expect(carried).not.toHaveProperty('worn');
    mirelle.close();
  });

  it('compares a weapon on the floor with the empty hand of a class that cannot use it', async () => {
    const tamsin = await playing('Tamsin', 'lockpick');
    await command(tamsin, 'remove sword', 'sword');
    await command(tamsin, 'drop sword', 'You drop');
    const sefa = await playing('Sefa', 'fireball');
    const sword = idOf(character('Sefa').room.items.find((item) => item.def.vnum === 3022));
    const card = await dataOf(sefa, 'Item.Inspect', { source: 'room', id: sword });
    expect(card['item']).toMatchObject({
      damageDice: { count: 1, size: 6, average: 3.5 },
      flags: ['NOMAGE'],
      restrictions: { status: 'available', blockedForYou: ['Not usable by a Magic User.'] },
      usableBy: expect.not.arrayContaining(['Magic User']),
    });
    expect(card['comparisons']).toEqual([
      expect.objectContaining({
        slot: 16,
        slotName: 'Wielded',
        replaced: null,
        eligibility: { status: 'blocked', reasons: ['Not usable by a Magic User.'] },
        propertyDeltas: expect.objectContaining({
          gained: { flags: ['NOMAGE'], flags2: [], spells: [], affects: [] },
        }),
      }),
    ]);
    sefa.close();
    tamsin.close();
  });

  it('projects the armour a removed cap gives back', async () => {
    const aldric = await playing('Aldric', 'greatsword');
    const armour = character('Aldric').armorBonus();
    await command(aldric, 'remove cap', 'cap');
    const cap = idOf(character('Aldric').inventory.find((item) => item.def.vnum === 3023));
    const card = await dataOf(aldric, 'Item.Inspect', { source: 'inventory', id: cap });
    expect(card['comparisons']).toEqual([
      expect.objectContaining({
        slotName: 'Head',
        replaced: null,
        eligibility: { status: 'allowed', reasons: [] },
        projectedStats: expect.objectContaining({
          before: expect.objectContaining({ armorClass: armour - 2 }),
          after: expect.objectContaining({ armorClass: armour }),
          deltas: expect.objectContaining({ armorClass: 2 }),
        }),
      }),
    ]);
    aldric.close();
  });

  it.each<[string, Record<string, unknown>, Record<string, unknown>]>([
    [
      'a spell of the class',
      { name: 'bless' },
      { kind: 'spell', ownClass: { name: 'Cleric', level: 10, requiredLevel: 5, eligible: true } },
    ],
    [
      'a spell of another class',
      { name: 'magic missile' },
      { ownClass: { requiredLevel: null, proficiency: 0, eligible: false }, cost: { mana: 10 } },
    ],
    [
      'a skill',
      { name: 'Kick' },
      {
        kind: 'skill',
        name: 'kick',
        cost: { status: 'unavailable' },
        requirements: { targets: ['an enemy'] },
      },
    ],
  ])('answers an ability card for %s', async (_, params, expected) => {
    const mirelle = await playing('Mirelle', 'sunlight');
    expect(await dataOf(mirelle, 'Ability.Inspect', params)).toMatchObject({ version: 1, ...expected });
    mirelle.close();
  });

  it.each<[string, string, Record<string, unknown>, string]>([
    [
      'an item of another room',
      'Item.Inspect',
      { source: 'room', id: 'other' },
      'You do not see that item here.',
    ],
    [
      'a worn item asked for as carried',
      'Item.Inspect',
      { source: 'inventory', id: 'cap' },
      'You do not see that item here.',
    ],
    ['an item without a place', 'Item.Inspect', { id: 'cap' }, 'You do not see that item here.'],
    ['an unknown ability', 'Ability.Inspect', { name: 'fly' }, 'There is no such skill or spell.'],
  ])('refuses %s', async (_, method, params, error) => {
    const mirelle = await playing('Mirelle', 'sunlight');
    const cap = idOf(character('Mirelle').equipment.get('head'));
    const other = idOf(character('Mirelle').inventory[0]);
    const resolved = JSON.parse(
      JSON.stringify(params).replace('"cap"', `"${cap}"`).replace('"other"', `"${other}"`),
    );
    expect(await mirelle.request(method, resolved)).toMatchObject({ ok: false, error });
    mirelle.close();
  });

  it('answers over telnet GMCP with a package of the request name, and refuses as <family>.Error', async () => {
    const client = await TelnetTestClient.connect(sim.telnetPort, { negotiate: true });
    await client.waitForText('By what name');
    client.sendLine('Mirelle');
    await client.waitForText('Password: ');
    client.sendLine('sunlight');
    await client.waitForGmcp('Char.Status');
    const cap = idOf(character('Mirelle').equipment.get('head'));
    client.sendGmcp('Item.Inspect', { request_id: 3, source: 'equipment', slot: 6, id: cap });
    client.sendGmcp('Ability.Inspect', { request_id: 4, name: 'armor' });
    client.sendGmcp('Item.Inspect', { request_id: 5, source: 'room', id: cap });
    await client.waitForGmcp('Item.Error');
    expect(client.gmcp('Item.Inspect')[0]?.data).toMatchObject({
      request_id: 3,
      version: 1,
      worn: { slotName: 'Head' },
      item: { name: 'a leather cap' },
    });
    expect(client.gmcp('Ability.Inspect')[0]?.data).toMatchObject({ request_id: 4, name: 'armor' });
    expect(client.gmcp('Item.Error')[0]?.data).toEqual({
      request_id: 5,
      method: 'Item.Inspect',
      message: 'You do not see that item here.',
    });
    client.close();
  });
});
