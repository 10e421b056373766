import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { startSim, type Sim } from '../sim';
import { EngineTestClient } from '../testing/engine-client';
import { codes, command, last, plain } from '../testing/play';

let sim: Sim;
beforeEach(async () => {
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
});
afterEach(async () => {
  await sim.stop();
});

async function player(
  name: string,
  password: string,
  options?: Record<string, boolean>,
): Promise<EngineTestClient> {
  const client = await EngineTestClient.connect(sim.engineUrl);
  if (options) await client.request('Client.Options', options);
  await client.login(name, password);
  await client.waitForFrame((f) => f.type === 'prompt' && String(f['text']).includes('mv > '));
  return client;
}

async function walk(client: EngineTestClient, ...steps: string[]): Promise<void> {
  for (const step of steps) await command(client, step);
}

/** Runs rounds until `done` holds in the game, at most `limit` of them. */
function roundsUntil(done: () => boolean, limit = 200): void {
  for (let i = 0; i < limit && !done(); i++) sim.advance(1);
  expect(done()).toBe(true);
}

describe('the world', () => {
  it('walks between rooms, reports exits and doors, and opens the gate to the cave', async () => {
    const aldric = await player('Aldric', 'greatsword');
    await walk(aldric, 'north', 'n', 'kill guard');
    expect(plain(aldric.text())).toContain('The peace of this place is kept; nobody fights here.');
    await walk(aldric, 'n', 'n', 'n', 'e');
    expect(last(aldric, 'Room.Info')).toEqual({
      num: 3106,
      name: 'The Stream Crossing',
      zone: 'The Whispering Forest',
      exits: { n: 3201, w: 3103 },
      doors: { n: 'closed' },
    });
    await command(aldric, 'north');
    expect(plain(aldric.text())).toContain('The gate is closed.');
    await command(aldric, 'open gate');
    expect(last(aldric, 'Room.Info')).toMatchObject({ num: 3106, doors: {} });
    await command(aldric, 'north');
    expect(last(aldric, 'Room.Info')).toMatchObject({ num: 3201, exits: { n: 3202, s: 3106 } });
    expect(plain(aldric.text())).toContain('The Cave Mouth');
  });

  it('fights round by round until the rabbit dies, with vitals, combat and progress packages', async () => {
    const aldric = await player('Aldric', 'greatsword');
    await walk(aldric, 'n', 'n', 'n');
    await command(aldric, 'kill rabbit');
    const room = sim.game.world.room(3101);
    roundsUntil(() => room?.mobs.length === 0);
    // The end of the fight, its rewards and the room without the rabbit come as separate frames, and a
    // busy machine can deliver them apart: wait for the prompt that closes the round.
    await aldric.waitFor(() => {
      const frames = aldric.frames();
      const rewarded = frames.findLastIndex((f) => f.type === 'event' && f['package'] === 'Progress.Event');
      return rewarded >= 0 && frames.slice(rewarded).some((f) => f.type === 'prompt');
    }, 'waiting for the round that ends the fight');
    const packages = aldric
      .frames()
      .filter((f) => f.type === 'event' && ['Combat.State', 'Progress.Event'].includes(String(f['package'])))
      .map((f) => [f['package'], f['data']]);
    expect(packages).toEqual([
      ['Combat.State', { active: true }],
      ['Combat.State', { active: false }],
      ['Progress.Event', { kind: 'experience', amount: 60, source: 'a grey rabbit' }],
      ['Progress.Event', { kind: 'gold', amount: 1, source: 'a grey rabbit' }],
    ]);
    const events = aldric.events('Combat.Event') as {
      kind: string;
      source: string;
      target: string;
      ability: string;
      source_npc: boolean;
      target_npc: boolean;
      killed: boolean;
      amount: number;
    }[];
    const hits = events.filter((event) => event.kind === 'damage');
    expect(hits.length).toBeGreaterThan(0);
    // Every blow is reported: a blow that is not a hit is a miss of nothing.
    const misses = events.filter((event) => event.kind !== 'damage');
    expect(misses.length).toBeGreaterThan(0);
    const aldricMisses = {
      kind: 'miss',
      amount: 0,
      source: 'Aldric',
      target: 'a grey rabbit',
      source_npc: false,
      target_npc: true,
      killed: false,
    };
    const rabbitMisses = {
      kind: 'miss',
      amount: 0,
      source: 'a grey rabbit',
      target: 'Aldric',
      source_npc: true,
      target_npc: false,
      killed: false,
    };
    for (const { ability: _ability, ...miss } of misses)
      expect([aldricMisses, rabbitMisses]).toContainEqual(miss);
    expect(hits[hits.length - 1]).toMatchObject({
      kind: 'damage',
      source: 'Aldric',
      target: 'a grey rabbit',
      killed: true,
      source_npc: false,
      target_npc: true,
    });
    expect(hits.every((hit) => hit.amount > 0)).toBe(true);
    expect(plain(aldric.text())).toContain('A grey rabbit is dead! R.I.P.');
    expect(last(aldric, 'Room.Mobs')).toEqual([]);
  });

  it('kills a character who walks into the chasm and wakes it at the temple', async () => {
    const aldric = await player('Aldric', 'greatsword');
    await walk(aldric, 'n', 'n', 'n', 'n', 'n', 'e', 'open gate', 'n', 'n', 'e', 'e');
    expect(aldric.events('Char.Death')).toEqual([{ room: 3207 }]);
    expect(last(aldric, 'Room.Info')).toMatchObject({ num: 3007 });
    expect(plain(aldric.text())).toContain('You fall, and fall, and fall');
  });

  it("poisons with the spider's bite and marks the burning lines with the effect's code", async () => {
    const aldric = await player('Aldric', 'greatsword');
    await walk(aldric, 'n', 'n', 'n', 'n', 'n', 'e', 'open gate', 'n', 'n');
    const ch = sim.game.character('Aldric');
    roundsUntil(() => ch?.poison !== null);
    const id = ch?.poison?.id;
    roundsUntil(() => ch?.poison === null || (ch?.hp ?? 0) <= 0);
    await aldric.waitForEvent('Effect.End');
    expect(aldric.events('Effect.Update')).toEqual([
      { id, rounds: 3 },
      { id, rounds: 2 },
      { id, rounds: 1 },
    ]);
    expect(aldric.events('Effect.End')).toEqual([{ id }]);
    expect(aldric.text()).toContain(`\x1b]779;${id};r\x07The poison burns in your veins!\x1b]779;0\x07`);
  });
});

describe('people', () => {
  it('speaks on channels as data and as text, and keeps channel text out when asked', async () => {
    const aldric = await player('Aldric', 'greatsword');
    const sefa = await player('Sefa', 'fireball');
    await command(aldric, 'say well met');
    await sefa.waitForEvent('Comm.Channel');
    expect(sefa.events('Comm.Channel')[0]).toMatchObject({
      channel: 'say',
      text: 'well met',
      talker: 'Aldric',
      self: false,
    });
    expect(plain(String((sefa.events('Comm.Channel')[0] as { line: string }).line))).toBe(
      "Aldric says, 'well met'",
    );
    expect(aldric.events('Comm.Channel')[0]).toMatchObject({ channel: 'say', self: true });
    await sefa.request('Client.Options', { channel_text: false });
    await command(sefa, 'tell aldric meet me at the gate');
    await command(aldric, 'gossip heard that?');
    await sefa.waitForEvent('Comm.Channel', 3);
    expect(aldric.events('Comm.Channel')[1]).toMatchObject({
      channel: 'tell',
      text: 'meet me at the gate',
      talker: 'Sefa',
    });
    expect(plain(aldric.text())).toContain("Sefa tells you, 'meet me at the gate'");
    expect(sefa.events('Comm.Channel')[2]).toMatchObject({ channel: 'gossip', text: 'heard that?' });
    expect(plain(sefa.text())).not.toContain('gossips');
  });

  it("forms a group whose members follow the leader and see the group's state", async () => {
    const aldric = await player('Aldric', 'greatsword');
    const sefa = await player('Sefa', 'fireball');
    await command(sefa, 'follow aldric');
    await command(aldric, 'group sefa');
    await sefa.waitForEvent('Group');
    expect(last(sefa, 'Group')).toMatchObject({
      leader: 'Aldric',
      members: [
        { name: 'Aldric', class: 'Warrior', level: 6, leader: true, here: true },
        { name: 'Sefa', class: 'Magic User', level: 4, leader: false, here: true },
      ],
    });
    await command(aldric, 'north');
    await sefa.waitFor(
      () => (last(sefa, 'Room.Info') as { num?: number })?.num === 3002,
      'waiting for Sefa to follow',
    );
    expect(plain(sefa.text())).toContain('You follow Aldric north.');
    await command(sefa, 'follow self');
    await sefa.waitFor(() => sefa.events('Group').at(-1) === undefined, 'waiting for the group to end');
  });

  it('gives expiring buffs and says when they fade', async () => {
    const mirelle = await player('Mirelle', 'sunlight', { media: true });
    await command(mirelle, 'pray');
    await command(mirelle, "cast 'armor'");
    expect(last(mirelle, 'Char.Affects')).toEqual([
      { name: 'bless', hours: 4, seconds: 240 },
      { name: 'armor', hours: 5, seconds: 300 },
    ]);
    expect(last(mirelle, 'Char.Vitals')).toMatchObject({ mana: 105, maxmana: 120 });
    sim.advance(120);
    await mirelle.waitFor(
      () => (last(mirelle, 'Char.Affects') as unknown[]).length === 1,
      'waiting for bless to fade',
    );
    expect(plain(mirelle.text())).toContain('The bless spell on you wears off.');
    expect(last(mirelle, 'Client.Media.Play')).toMatchObject({
      type: 'sound',
      name: 'fade.wav',
      key: 'vh-fade',
      tag: 'fade',
    });
  });

  it("counts every buff down round by round, in the character's affects and its group's timers", async () => {
    const aldric = await player('Aldric', 'greatsword');
    const sefa = await player('Sefa', 'fireball');
    await command(sefa, 'follow aldric');
    await command(aldric, 'group sefa');
    await command(sefa, "cast 'strength' aldric");
    const seconds = () => (last(aldric, 'Char.Affects') as { seconds: number }[])[0]?.seconds;
    await aldric.waitFor(() => seconds() !== undefined, 'waiting for the strength');
    const start = seconds();
    expect(start).toBeGreaterThan(0);
    sim.advance(3);
    const step = sim.game.roundSeconds;
    await aldric.waitFor(() => seconds() === start - 3 * step, 'waiting for three rounds of strength');
    await sefa.waitFor(() => {
      const group = last(sefa, 'Group') as {
        members: { name: string; affectTimers: { seconds: number }[] }[];
      };
      return (
        group.members.find((member) => member.name === 'Aldric')?.affectTimers[0]?.seconds ===
        start - 3 * step
      );
    }, "waiting for the group to see Aldric's strength count down");
  });

  it('buys in the shop and banks gold', async () => {
    const aldric = await player('Aldric', 'greatsword');
    await walk(aldric, 'east', 'east', 'list', 'buy bread', 'west', 'north', 'deposit 15', 'balance');
    const text = plain(aldric.text());
    expect(text).toMatch(/5 +a loaf of bread/);
    expect(text).toContain('You buy a loaf of bread for 5 gold coins.');
    expect(text).toContain('You deposit 15 gold coins. Your balance is 1615 gold coins.');
    expect(sim.game.character('Aldric')?.gold).toBe(100);
  });
});

describe('what rich clients get', () => {
  it('tags room lines, links help topics and shows references to builders only', async () => {
    const aldric = await player('Aldric', 'greatsword', { line_tags: true });
    await command(aldric, 'help');
    const text = aldric.text();
    expect(text).toMatch(
      codes('ESC\\]777;room;1BELESC\\[1;36mVarnholt Town Square[^]*ESC\\]777;room;0BEL', ''),
    );
    expect(text).toContain('\x1b]8;;varnholt://help/combat\x07combat\x1b]8;;\x07');
    expect(text).toContain('\x1b]8;;https://varnholt.net/\x1b\\varnholt.net\x1b]8;;\x1b\\');
    expect(text).not.toContain('\x1b]778;');
    const vorhal = await player('Vorhal', 'worldforge');
    expect(vorhal.text()).toContain('\x1b]778;room=1201\x07');
    expect(vorhal.text()).not.toContain('\x1b]777;');
  });

  it("plays the zone's soundtrack and follows the music and sound commands", async () => {
    const aldric = await player('Aldric', 'greatsword', { media: true });
    expect(last(aldric, 'Varnholt.Media.Settings')).toMatchObject({
      music: true,
      sounds: true,
      alerts: { level: true, fade: true, lowhp: true, hit: false },
    });
    expect((last(aldric, 'Varnholt.Media.Settings') as { tracks: string[] }).tracks).toHaveLength(25);
    expect(last(aldric, 'Client.Media.Play')).toEqual({
      type: 'music',
      url: 'https://varnholt.net/assets/audio/varnholt-v1/',
      name: '01-varnholt-square.mp3',
      key: 'vh-track-01',
      tag: 'score',
      volume: 60,
      loops: -1,
      fadein: 2000,
      fadeout: 2000,
      finish: 0,
    });
    await walk(aldric, 'n', 'n', 'n');
    expect(last(aldric, 'Client.Media.Play')).toMatchObject({
      name: '02-whispering-pines.mp3',
      key: 'vh-track-02',
    });
    await walk(aldric, 'music off', 'sounds test lowhp', 'music test 25');
    expect(aldric.events('Client.Media.Stop')).toEqual([
      { type: 'music', tag: 'score', replacing: false, fadeout: 1000 },
    ]);
    expect(aldric.events('Client.Media.Play').slice(-2)).toMatchObject([
      { type: 'sound', name: 'lowhp.wav', key: 'vh-lowhp', tag: 'preview' },
      { type: 'music', name: '25-dawn-again.mp3', key: 'vh-preview-25', tag: 'preview' },
    ]);
    expect(last(aldric, 'Varnholt.Media.Settings')).toMatchObject({ music: false });
  });
});

describe('attuned magic', () => {
  type SeenMob = { name: string; mage_effects?: unknown[] };
  const rabbitSeenBy = (client: EngineTestClient) =>
    (last(client, 'Room.Mobs') as SeenMob[]).find((mob) => mob.name === 'a grey rabbit');
  const marksOn = (mob: SeenMob | undefined) => mob?.mage_effects?.length ?? 0;

  it('attunes a magic user, whose missiles mark their victim for its own eyes and others', async () => {
    const sefa = await player('Sefa', 'fireball');
    const tamsin = await player('Tamsin', 'lockpick');
    expect(last(sefa, 'Char.Status')).not.toHaveProperty('mage.attunement', 'fire');
    for (const [client, line, answer] of [
      [sefa, 'attune', 'You are not attuned. Attune to one of: fire, ice, lightning, arcane.'],
      [sefa, 'attune water', 'There is no such school. Attune to one of: fire, ice, lightning, arcane.'],
      [tamsin, 'attune fire', 'You know nothing of the schools of magic.'],
      [sefa, 'attune Fire', 'You attune yourself to fire.'],
      [sefa, 'attune', 'You are attuned to fire.'],
    ] as const) {
      // Waits for the answer itself: the other's arrival may bring a prompt of its own.
      client.input(line);
      await client.waitFor(() => plain(client.text()).includes(answer), `waiting for "${answer}"`);
    }
    expect(last(sefa, 'Char.Status')).toMatchObject({ mage: { attunement: 'fire', active: true } });
    expect(last(tamsin, 'Char.Status')).not.toHaveProperty('mage');

    await walk(sefa, 'n', 'n', 'n');
    await walk(tamsin, 'n', 'n', 'n');
    await command(sefa, "cast 'magic missile' rabbit");
    const rabbit = sim.game.world.room(3101)?.mobs.find((mob) => mob.name === 'a grey rabbit');
    expect(rabbit?.hp).toBeGreaterThan(0);
    for (const client of [sefa, tamsin])
      await client.waitFor(() => marksOn(rabbitSeenBy(client)) === 1, 'the mark on the rabbit');
    expect(rabbitSeenBy(sefa)).toMatchObject({
      mage_effects: [{ school: 'fire', mine: true, rounds: 3 }],
      my_effects: ['burning'],
    });
    expect(rabbitSeenBy(tamsin)).toMatchObject({
      mage_effects: [{ school: 'fire', mine: false, rounds: 3 }],
      my_effects: ['burning'],
    });
    // Three rounds wear the mark off, unless the rabbit fell first and left the room with it.
    sim.advance(3);
    await sefa.waitFor(() => marksOn(rabbitSeenBy(sefa)) !== 1, 'the mark to wear off');
    expect(rabbitSeenBy(sefa) ?? { mage_effects: [], my_effects: [] }).toMatchObject({
      mage_effects: [],
      my_effects: [],
    });
  });

  it('lets an attunement lapse while the mage has too little mana for a missile', async () => {
    const sefa = await player('Sefa', 'fireball');
    await command(sefa, 'attune ice');
    const ch = sim.game.character('Sefa');
    if (!ch) throw new Error('Sefa is not playing.');
    ch.mana = 9;
    sim.game.sendVitals(ch);
    await sefa.waitFor(
      () => (last(sefa, 'Char.Status') as { mage?: { active: boolean } }).mage?.active === false,
      'the attunement to lapse',
    );
    expect(last(sefa, 'Char.Status')).toMatchObject({ mage: { attunement: 'ice', active: false } });
  });
});

describe('monks and bards', () => {
  /** Sends a line and waits for the answer's text, which another's arrival cannot stand in for. */
  async function answer(client: EngineTestClient, line: string, text: string): Promise<void> {
    client.input(line);
    await client.waitFor(() => plain(client.text()).includes(text), `waiting for "${text}"`);
  }

  it('builds ki with every blow a monk lands, in its discipline, and lets it ebb after the fight', async () => {
    const kesh = await player('Kesh', 'stillwater');
    expect(last(kesh, 'Char.Status')).toMatchObject({
      monk: { discipline: 'mountain', resource: 'ki', value: 0, max: 5 },
    });
    await answer(kesh, 'discipline water', 'There is no such discipline. Choose mountain or flow.');
    await answer(kesh, 'discipline flow', 'You settle into the flow discipline.');
    expect(last(kesh, 'Char.Status')).toMatchObject({ monk: { discipline: 'flow' } });

    await walk(kesh, 'n', 'n', 'n');
    const monk = sim.game.character('Kesh');
    await command(kesh, 'kill rabbit');
    roundsUntil(() => (monk?.ki ?? 0) >= 2 || monk?.fighting === null);
    const built = monk?.ki ?? 0;
    expect(built).toBeGreaterThan(0);
    await kesh.waitFor(
      () => (last(kesh, 'Char.Status') as { monk: { value: number } }).monk.value === built,
      'the ki in the status',
    );
    roundsUntil(() => monk?.fighting === null);
    roundsUntil(() => monk?.ki === 0);
    await kesh.waitFor(
      () => (last(kesh, 'Char.Status') as { monk: { value: number } }).monk.value === 0,
      'the ki to ebb',
    );
  });

  it('plays and ends a bard’s songs, paying mana each round, and stops them all when the mana runs out', async () => {
    const brannoc = await player('Brannoc', 'harmony');
    const songs = () => (last(brannoc, 'Char.Status') as { bardSongs: unknown }).bardSongs;
    expect(songs()).toEqual([
      { name: 'war march', active: false },
      { name: 'soothing air', active: false },
      { name: 'quickstep', active: false },
    ]);
    await answer(brannoc, "play 'lullaby'", 'You do not know that song.');
    await answer(brannoc, "play 'war march'", 'You begin to play war march.');
    await answer(brannoc, 'play quick', 'You begin to play quickstep.');
    await answer(brannoc, "play 'war march'", 'You are already playing war march.');
    expect(songs()).toEqual([
      { name: 'war march', active: true },
      { name: 'soothing air', active: false },
      { name: 'quickstep', active: true },
    ]);
    const bard = sim.game.character('Brannoc');
    const mana = bard?.mana ?? 0;
    sim.advance(1);
    expect(bard?.mana).toBe(mana - 2);
    await answer(brannoc, 'end war march', 'You stop playing war march.');
    await answer(brannoc, 'end soothing', 'You are not playing that.');

    if (bard) bard.mana = 0;
    sim.advance(1);
    await brannoc.waitFor(
      () => plain(brannoc.text()).includes('You are too tired to keep playing, and your music stops.'),
      'the music to stop',
    );
    expect(songs()).toEqual([
      { name: 'war march', active: false },
      { name: 'soothing air', active: false },
      { name: 'quickstep', active: false },
    ]);
  });
});

describe('class skills among the everyday commands', () => {
  it.each([
    ['i', 'You are carrying:'],
    ['p', 'You pray, but nobody seems to be listening.'],
    ['re', 'Reply what?'],
    ['en', 'You do not know how.'],
  ])('keeps "%s" for the everyday command it always meant', async (typed, text) => {
    const aldric = await player('Aldric', 'greatsword');
    await command(aldric, typed);
    expect(plain(aldric.text())).toContain(text);
  });
});

describe('arcane insight', () => {
  it("shares a magic user's study of a creature with the room until it expires", async () => {
    const sefa = await player('Sefa', 'fireball');
    const aldric = await player('Aldric', 'greatsword');
    await walk(sefa, 'n', 'n', 'n');
    await walk(aldric, 'n', 'n', 'n');
    await command(aldric, 'insight rabbit');
    expect(plain(aldric.text())).toContain('You lack the arcane training to read a creature.');
    await command(sefa, 'insight aldric');
    expect(plain(sefa.text())).toContain('Other adventurers keep their secrets.');
    await command(sefa, 'insight rabbit');
    expect(plain(sefa.text())).toContain('You study a grey rabbit and share what you see.');
    type Seen = { name: string; insight?: { source: string; expiresAt: number; effects: unknown[] } };
    const rabbit = (client: EngineTestClient) =>
      (last(client, 'Room.Mobs') as Seen[]).find((mob) => mob.name === 'a grey rabbit');
    await aldric.waitFor(() => rabbit(aldric)?.insight !== undefined, 'the shared insight');
    const insight = rabbit(aldric)?.insight;
    expect(insight).toMatchObject({ source: 'Sefa', effects: [] });
    const now = Date.now() / 1000;
    expect(insight?.expiresAt).toBeGreaterThan(now + 55);
    expect(insight?.expiresAt).toBeLessThanOrEqual(now + 61);
  });
});

describe('guardians and spirits', () => {
  async function answer(client: EngineTestClient, line: string, text: string): Promise<void> {
    client.input(line);
    await client.waitFor(() => plain(client.text()).includes(text), `waiting for "${text}"`);
  }

  it("summons a paladin's guardian angel once, and tells the group", async () => {
    const oswin = await player('Oswin', 'dawnlight');
    expect(last(oswin, 'Char.Status')).toMatchObject({ guardian: { summoned: false } });
    await answer(oswin, "cast 'guardian angel'", 'A guardian angel descends to stand at your side.');
    expect(last(oswin, 'Char.Status')).toMatchObject({ guardian: { summoned: true } });
    await answer(oswin, "cast 'guardian angel'", 'Your guardian angel is already at your side.');
    expect(sim.game.character('Oswin')?.mana).toBe((sim.game.character('Oswin')?.maxMana ?? 0) - 20);
  });

  it("binds a druid's spirit out of a fight and rekindles it only in one", async () => {
    const fenna = await player('Fenna', 'greenwood');
    const spirit = () => (last(fenna, 'Char.Status') as { monk: { companion: unknown } }).monk.companion;
    expect(spirit()).toBeNull();
    await answer(fenna, 'rekindle', 'You can only rekindle your spirit in the heat of a fight.');
    await answer(fenna, 'spiritbond', 'You bind a spirit companion to your side.');
    expect(spirit()).toEqual({ name: 'a spirit wolf', hp: 100 });
    await answer(fenna, 'spiritbond', 'Your spirit companion is already with you.');

    const druid = sim.game.character('Fenna');
    if (!druid) throw new Error('Fenna is not playing.');
    druid.spirit = null;
    await walk(fenna, 'n', 'n', 'n');
    await command(fenna, 'kill rabbit');
    await answer(
      fenna,
      'spiritbond',
      'You cannot bind a spirit in the middle of a fight; rekindle it instead.',
    );
    await answer(fenna, 'rekindle', 'You rekindle your spirit companion.');
    expect(spirit()).toEqual({ name: 'a spirit wolf', hp: 50 });
  });
});

describe('ninjas, antipaladins, wands and channelled spells', () => {
  const mage = (client: EngineTestClient) =>
    (last(client, 'Char.Status') as { mage: { wand: boolean; channelRounds: number } }).mage;

  it("calls an antipaladin's demon as its guardian, and a ninja's shadow clone for shadow points", async () => {
    const morgrath = await player('Morgrath', 'bloodoath');
    expect(last(morgrath, 'Char.Status')).toMatchObject({
      class: 'AntiPaladin',
      guardian: { summoned: false },
    });
    await command(morgrath, "cast 'infernal pact'");
    expect(plain(morgrath.text())).toContain('A demon claws its way up from the ground, bound to your side.');
    expect(last(morgrath, 'Char.Status')).toMatchObject({ guardian: { summoned: true } });
    await command(morgrath, "cast 'infernal pact'");
    expect(plain(morgrath.text())).toContain('Your demon is already at your side.');

    const ryo = await player('Ryo', 'nightfall');
    const full = last(ryo, 'Char.Vitals') as { mana: number; maxmana: number };
    expect(full.maxmana).toBeGreaterThan(0);
    await command(ryo, 'clone');
    expect(plain(ryo.text())).toContain('Your shadow peels away from you and takes your shape.');
    expect(last(ryo, 'Char.Vitals')).toMatchObject({ mana: full.mana - 20 });
    expect(last(ryo, 'Char.Affects')).toEqual([expect.objectContaining({ name: 'shadow clone', hours: 3 })]);
    await command(ryo, 'clone');
    expect(plain(ryo.text())).toContain('Your shadow clone already stands beside you.');
    const ninja = sim.game.character('Ryo');
    if (!ninja) throw new Error('Ryo is not playing.');
    ninja.affects = [];
    ninja.mana = 19;
    await command(ryo, 'clone');
    expect(plain(ryo.text())).toContain('You do not have enough shadow points.');
  });

  it('spends a held wand charge by charge, and tells the status while it is in hand', async () => {
    const ilse = await player('Ilse', 'hoarfrost');
    expect(mage(ilse).wand).toBe(false);
    await command(ilse, 'use wand rabbit');
    expect(plain(ilse.text())).toContain('You are not holding a wand like that.');
    await command(ilse, 'hold wand');
    expect(mage(ilse).wand).toBe(true);
    await walk(ilse, 'n', 'n', 'n');
    const rabbit = sim.game.world.room(3101)?.mobs[0];
    if (!rabbit) throw new Error('No rabbit in the forest.');
    rabbit.hp = 1000;
    const mana = sim.game.character('Ilse')?.mana;
    for (let charge = 0; charge < 5; charge++) await command(ilse, 'use wand rabbit');
    expect(plain(ilse.text())).toContain('A birch wand goes dull: its last charge is spent.');
    expect(rabbit.hp).toBeLessThan(1000);
    expect(sim.game.character('Ilse')?.mana).toBe(mana);
    await command(ilse, 'use wand rabbit');
    expect(plain(ilse.text())).toContain('A birch wand has no charges left.');
    await command(ilse, 'remove wand');
    expect(mage(ilse).wand).toBe(false);
  });

  it('channels an ice storm round by round until it runs out, or another command breaks it', async () => {
    const ilse = await player('Ilse', 'hoarfrost');
    await walk(ilse, 'n', 'n', 'n');
    const rabbit = sim.game.world.room(3101)?.mobs[0];
    if (!rabbit) throw new Error('No rabbit in the forest.');
    rabbit.hp = 1000;
    const hits = () =>
      ilse.events('Combat.Event').filter((e) => (e as { ability?: string }).ability === 'ice storm');

    await command(ilse, "cast 'ice storm' rabbit");
    expect(mage(ilse).channelRounds).toBe(3);
    for (const left of [2, 1, 0]) {
      sim.advance(1);
      await ilse.waitFor(() => mage(ilse).channelRounds === left, `${left} rounds of channelling left`);
    }
    await ilse.waitFor(() => hits().length === 4, 'the opening blow and three rounds of hail');
    expect(plain(ilse.text())).toContain('Your ice storm runs its course.');

    await command(ilse, "cast 'ice storm' rabbit");
    await command(ilse, 'score');
    expect(mage(ilse).channelRounds).toBe(0);
    expect(plain(ilse.text())).toContain('You stop channelling ice storm.');
    sim.advance(1);
    await command(ilse, 'look');
    expect(hits().length).toBe(5);
  });
});

describe('the novice guide', () => {
  it('leads a beginner back to the town square', async () => {
    const aldric = await player('Aldric', 'greatsword');
    await walk(aldric, 'north');
    const before = plain(aldric.text()).length;
    await command(aldric, 'newbieguide');
    const reply = plain(aldric.text()).slice(before);
    expect(reply).toContain('Vudu takes your hand and leads you back to town.');
    expect(reply).toContain('Varnholt Town Square');
  });

  it('refuses a character past level 8', async () => {
    const mirelle = await player('Mirelle', 'sunlight');
    const before = plain(mirelle.text()).length;
    await command(mirelle, 'newbieguide');
    expect(plain(mirelle.text()).slice(before)).toBe('Vudu only guides adventurers through level 8.\n');
  });
});

describe('odd commands', () => {
  it.each([
    ['kill', 'Kill whom?'],
    ['kill fountain', 'They are not here.'],
    ["cast '", 'You do not know that spell.'],
    ["cast 'magic missile", 'You do not know that spell.'],
    ['buy sword', 'There is no shop here.'],
    ['deposit 5', 'You can only do that at a bank.'],
    ['alias', 'You have no aliases.'],
    ['alias nothing', 'You have no alias by that name.'],
    ['look 99999999999999999999.rabbit', 'You do not see that here.'],
    ['look 0.guard', 'You do not see that here.'],
    ['tell', 'Tell whom what?'],
    ['tell nobody hello', 'Nobody by that name is playing.'],
    ['goto 3001', "Huh? Type 'help' for the list of commands."],
    ['wear', 'You do not have that.'],
    ['remove everything', 'You are not using that.'],
    ['unlock', 'Unlock what?'],
    ['open north', 'You see no door like that here.'],
    ['follow', 'You are not following anyone.'],
    ['group nobody', 'Nobody by that name follows you.'],
    ['music volume 101', 'Music volume is a number from 0 to 100.'],
    ['sounds test thunder', 'Test which sound: level, fade, lowhp, hit?'],
    ['help dragons', "There is no help on 'dragons'. Type 'help' for the topics."],
    ['\u00ff\u00fe', "Huh? Type 'help' for the list of commands."],
  ])('%s', async (line, answer) => {
    const aldric = await player('Aldric', 'greatsword');
    const before = plain(aldric.text()).length;
    await command(aldric, line);
    const reply = plain(aldric.text()).slice(before);
    expect(reply).toBe(`${answer}\n`);
  });
});
