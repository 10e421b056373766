import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { startSim, type Sim } from '../sim';
import { EngineTestClient, type Frame } from '../testing/engine-client';
import { command, plain } from '../testing/play';
import { TelnetTestClient } from '../testing/telnet-client';
import { holdingTexts } from '../game/account-holdings';
import { vaultTexts } from '../game/vault';
import { aliasTexts } from '../game/commands/alias';
import { accountTexts } from '../game/commands/account';

let sim: Sim;
beforeEach(async () => {
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
});
afterEach(async () => {
  await sim.stop();
});

async function player(name: string, password: string): Promise<EngineTestClient> {
  const client = await EngineTestClient.connect(sim.engineUrl);
  await client.login(name, password);
  await client.waitForEvent('Room.Info');
  return client;
}

async function telnetPlayer(name: string, password: string): Promise<TelnetTestClient> {
  const client = await TelnetTestClient.connect(sim.telnetPort, { negotiate: true });
  await client.waitForText('By what name do you wish to be known? ');
  client.sendLine(name);
  await client.waitForText('Password: ');
  client.sendLine(password);
  await client.waitForGmcp('Char.Status');
  return client;
}

async function walk(client: EngineTestClient, ...steps: string[]): Promise<void> {
  for (const step of steps) await command(client, step);
}

/** From the town square to the bank, buying the vault key on the way, and down into the vault. */
const toTheVault = ['east', 'north', 'withdraw 200', 'south', 'east', 'buy key', 'west', 'north'];
const intoTheVault = ['unlock down', 'open down', 'down'];

const eventData = (answer: Frame, pkg: string) =>
  (((answer['data'] as Frame)['events'] ?? []) as Frame[]).find((e) => e['package'] === pkg)?.[
    'data'
  ] as Frame;

async function ask(client: EngineTestClient, method: string, pkg: string, params = {}): Promise<Frame> {
  return eventData(await client.request(method, params), pkg);
}

const lastPrompt = (client: EngineTestClient) =>
  String(
    client
      .frames()
      .filter((frame) => frame.type === 'prompt')
      .at(-1)?.['text'],
  );

describe('the account summary', () => {
  it('names the members, the bank and the vault, and says where the character stands', async () => {
    const aldric = await player('Aldric', 'greatsword');
    expect(await ask(aldric, 'Account.Get', 'Account.Data')).toEqual({
      account: 'Harth',
      members: ['Aldric', 'Mirelle'],
      // The shared bank starts with what Aldric (400) and Mirelle (1,200) brought to it.
      bank: 1600,
      at_bank: false,
      at_vault: false,
      used: 0,
      // Mirelle's level 10 has earned "Seasoned" and its two bonus slots.
      slots: 22,
      next_slots_cost: 25_000,
      forge_shards: 0,
    });
    await walk(aldric, ...toTheVault);
    expect(await ask(aldric, 'Account.Get', 'Account.Data')).toMatchObject({ bank: 1400, at_bank: true });
    await walk(aldric, ...intoTheVault);
    expect(await ask(aldric, 'Account.Get', 'Account.Data')).toMatchObject({
      at_bank: false,
      at_vault: true,
    });
  });

  it('answers the account packages over telnet GMCP as well', async () => {
    const client = await telnetPlayer('Sefa', 'fireball');
    client.sendGmcp('Account.Get', {});
    client.sendGmcp('Account.Inventory', { page: 0 });
    await client.waitForGmcp('Account.Inventory');
    expect(client.gmcp('Account.Data').at(-1)?.data).toMatchObject({
      account: 'Ivy',
      members: ['Sefa', 'Tamsin'],
    });
    expect(client.gmcp('Account.Inventory').at(-1)?.data).toMatchObject({
      page: 0,
      more: false,
      items: [{ n: 1, item: 'a loaf of bread', eligible: false, reason: vaultTexts.notGear }],
    });
    client.close();
  });
});

describe('the shared bank', () => {
  /** Mirelle over telnet, standing in the bank: her account summary arrives as GMCP. */
  async function mirelleAtTheBank(): Promise<TelnetTestClient> {
    const client = await telnetPlayer('Mirelle', 'sunlight');
    // From the temple to the bank.
    for (const step of ['east', 'east', 'east', 'north']) client.sendLine(step);
    await client.waitForText('The Bank of Varnholt');
    return client;
  }

  async function telnetSummary(client: TelnetTestClient): Promise<Frame> {
    const before = client.gmcp('Account.Data').length;
    client.sendGmcp('Account.Get', {});
    await client.waitForGmcp('Account.Data', before + 1);
    return client.gmcp('Account.Data').at(-1)?.data as Frame;
  }

  it('is one pool for every member: coins one deposits, another sees and withdraws', async () => {
    const aldric = await player('Aldric', 'greatsword');
    await walk(aldric, 'east', 'north', 'deposit 100');
    expect(plain(aldric.text())).toContain('You deposit 100 gold coins. Your balance is 1700 gold coins.');
    expect(sim.game.character('Aldric')?.gold).toBe(20);
    const mirelle = await mirelleAtTheBank();
    expect(await telnetSummary(mirelle)).toMatchObject({ account: 'Harth', bank: 1700, at_bank: true });
    const heard = (text: string) => mirelle.waitFor(() => plain(mirelle.text()).includes(text), text);
    mirelle.sendLine('withdraw 1701');
    await heard('The bank does not keep that much for your account.');
    mirelle.sendLine('withdraw 700');
    await heard('You withdraw 700 gold coins. Your balance is 1000 gold coins.');
    expect(sim.game.character('Mirelle')?.gold).toBe(260 + 700);
    expect(await ask(aldric, 'Account.Get', 'Account.Data')).toMatchObject({ bank: 1000 });
    // Another account's bank is its own.
    const sefa = await player('Sefa', 'fireball');
    expect(await ask(sefa, 'Account.Get', 'Account.Data')).toMatchObject({ account: 'Ivy', bank: 50 });
    mirelle.close();
  });

  it.each([
    ['deposit 0', 'Deposit how much?'],
    ['deposit 1.5', 'Deposit how much?'],
    ['deposit 121', 'You do not have that much gold.'],
    ['withdraw -3', 'Withdraw how much?'],
    ['withdraw 1601', 'The bank does not keep that much for your account.'],
  ])('refuses "%s" and leaves the pool as it was', async (typed, refusal) => {
    const aldric = await player('Aldric', 'greatsword');
    await walk(aldric, 'east', 'north', typed);
    expect(plain(aldric.text())).toContain(refusal);
    expect(sim.game.accounts.of('Harth').bank).toBe(1600);
    expect(sim.game.character('Aldric')?.gold).toBe(120);
  });
});

describe('the gear vault', () => {
  it('takes gear in and gives it back only in a vault room, and the lists follow', async () => {
    const aldric = await player('Aldric', 'greatsword');
    const shield = sim.game.world.createItem(3024);
    sim.game.character('Aldric')?.inventory.push(shield);
    await walk(aldric, 'vault deposit shield');
    expect(plain(aldric.text())).toContain(vaultTexts.notHere);
    await walk(aldric, ...toTheVault, ...intoTheVault);
    const carried = (await ask(aldric, 'Account.Inventory', 'Account.Inventory'))['items'] as Frame[];
    const entry = carried.find((item) => item['vnum'] === 3024);
    expect(entry).toMatchObject({ eligible: true, use: 'wear' });
    await walk(aldric, `vault deposit #${String(entry?.['n'])}:3024`);
    expect(await ask(aldric, 'Account.Vault', 'Account.Vault')).toMatchObject({
      page: 0,
      more: false,
      items: [{ n: 1, item: shield.name, level: shield.def.level, inspectionRef: { source: 'vault' } }],
    });
    expect(await ask(aldric, 'Account.Get', 'Account.Data')).toMatchObject({ used: 1 });
    // A stale number that now names another kind of item moves nothing.
    await walk(aldric, `vault deposit #${String(entry?.['n'])}:3024`);
    expect(sim.game.accounts.of('Harth').vault).toHaveLength(1);
    // The vault's reference opens the item's card, for any member of the account.
    expect(await aldric.request('Item.Inspect', { source: 'vault', id: String(shield.id) })).toMatchObject({
      ok: true,
      data: { item: { name: shield.name } },
    });
    // Mirelle shares the vault of Harth.
    const mirelle = await player('Mirelle', 'sunlight');
    expect((await ask(mirelle, 'Account.Vault', 'Account.Vault'))['items']).toHaveLength(1);
    await walk(aldric, 'vault withdraw 1');
    expect(sim.game.character('Aldric')?.inventory).toContain(shield);
    expect((await ask(aldric, 'Account.Vault', 'Account.Vault'))['items']).toEqual([]);
  });

  it('pages the carried items ten at a time', async () => {
    const aldric = await player('Aldric', 'greatsword');
    const carrying = sim.game.character('Aldric');
    while ((carrying?.inventory.length ?? 25) < 25) carrying?.inventory.push(sim.game.world.createItem(3020));
    const pages = await Promise.all(
      [0, 1, 2].map((page) => ask(aldric, 'Account.Inventory', 'Account.Inventory', { page })),
    );
    expect(pages.map((page) => [(page['items'] as Frame[]).length, page['more']])).toEqual([
      [10, true],
      [10, true],
      [5, false],
    ]);
    expect((pages[2]?.['items'] as Frame[])[0]).toMatchObject({ n: 21 });
  });
});

describe('account aliases and the saved prompt', () => {
  it('keeps aliases for every member and counts each change', async () => {
    const aldric = await player('Aldric', 'greatsword');
    const first = await ask(aldric, 'Account.Aliases.Get', 'Account.Aliases');
    expect(first).toMatchObject({ account: 'Harth', aliases: [], character: 'Aldric' });
    const saved = await ask(aldric, 'Account.Aliases.Set', 'Account.Aliases', {
      name: 'gts',
      command: "c 'group true sight'",
    });
    expect(saved['aliases']).toEqual([{ name: 'gts', command: "c 'group true sight'" }]);
    expect(saved['revision']).toBeGreaterThan(first['revision'] as number);
    const mirelle = await player('Mirelle', 'sunlight');
    expect((await ask(mirelle, 'Account.Aliases.Get', 'Account.Aliases'))['aliases']).toHaveLength(1);
    expect(await aldric.request('Account.Aliases.Set', { name: 'two words', command: 'x' })).toMatchObject({
      ok: false,
      error: holdingTexts.aliasName,
    });
    await ask(aldric, 'Account.Aliases.Delete', 'Account.Aliases', { name: 'gts' });
    expect(await aldric.request('Account.Aliases.Delete', { name: 'gts' })).toMatchObject({
      ok: false,
      error: holdingTexts.noAlias,
    });
  });

  it('runs an account alias typed by any member, with its arguments in place', async () => {
    const mirelle = await player('Mirelle', 'sunlight');
    await ask(mirelle, 'Account.Aliases.Set', 'Account.Aliases', {
      name: 'greet',
      command: 'say hi $1*say to $*',
    });
    const aldric = await player('Aldric', 'greatsword');
    await walk(aldric, 'greet Mira and all');
    expect(plain(aldric.text())).toContain("You say, 'hi Mira'");
    expect(plain(aldric.text())).toContain("You say, 'to Mira and all'");
    const sefa = await player('Sefa', 'fireball');
    await walk(sefa, 'greet Mira');
    expect(plain(sefa.text())).toContain('Huh?');
  });

  it("copies a character's own aliases over the account's, only against the list the player saw", async () => {
    const aldric = await player('Aldric', 'greatsword');
    await ask(aldric, 'Account.Aliases.Set', 'Account.Aliases', { name: 'hi', command: 'say account hi' });
    await walk(aldric, 'alias hi say own hi', 'alias bye say farewell', 'alias x', 'hi');
    // The character's own alias comes before the account's of the same name.
    expect(plain(aldric.text())).toContain("You say, 'own hi'");
    expect(plain(aldric.text())).toContain(aliasTexts.noSuchAlias);
    const seen = await ask(aldric, 'Account.Aliases.Get', 'Account.Aliases');
    expect(seen).toMatchObject({
      aliases: [{ name: 'hi', command: 'say account hi' }],
      characterAliases: [
        { name: 'hi', command: 'say own hi' },
        { name: 'bye', command: 'say farewell' },
      ],
      character: 'Aldric',
    });
    // Mirelle's change since Aldric looked makes his copy stale.
    const mirelle = await player('Mirelle', 'sunlight');
    await ask(mirelle, 'Account.Aliases.Set', 'Account.Aliases', { name: 'zz', command: 'look' });
    expect(
      await aldric.request('Account.Aliases.UseCharacter', { revision: seen['revision'] }),
    ).toMatchObject({
      ok: false,
      error: holdingTexts.staleAliases,
    });
    const current = await ask(aldric, 'Account.Aliases.Get', 'Account.Aliases');
    const copied = await ask(aldric, 'Account.Aliases.UseCharacter', 'Account.Aliases', {
      revision: current['revision'],
    });
    expect(copied['aliases']).toEqual(seen['characterAliases']);
    expect(copied['revision']).toBeGreaterThan(current['revision'] as number);
    // Mirelle, with no aliases of her own, has nothing to copy; her list is the account's new one.
    const hers = await ask(mirelle, 'Account.Aliases.Get', 'Account.Aliases');
    expect(hers).toMatchObject({ aliases: seen['characterAliases'], characterAliases: [] });
    expect(
      await mirelle.request('Account.Aliases.UseCharacter', { revision: hers['revision'] }),
    ).toMatchObject({ ok: false, error: holdingTexts.noCharacterAliases });
    await walk(mirelle, 'bye');
    expect(plain(mirelle.text())).toContain("You say, 'farewell'");
  });

  it('saves a prompt, and the game draws it once applied to the character', async () => {
    const aldric = await player('Aldric', 'greatsword');
    expect(await aldric.request('Account.Prompt.Apply')).toMatchObject({
      ok: false,
      error: holdingTexts.noSavedPrompt,
    });
    expect(await aldric.request('Account.Prompt.Set', { prompt: 'x'.repeat(80) })).toMatchObject({
      ok: false,
      error: holdingTexts.promptLong,
    });
    const saved = await ask(aldric, 'Account.Prompt.Set', 'Account.Prompt', {
      prompt: '[%S] %h/%Hhp %q%% >',
    });
    expect(saved).toMatchObject({ prompt: '[%S] %h/%Hhp %q%% >', activePrompt: '', maxLength: 79 });
    expect(saved['tokens']).toContainEqual(expect.objectContaining({ token: '%h', label: 'Health' }));
    await walk(aldric, 'look');
    expect(lastPrompt(aldric)).toContain('hp');
    expect(lastPrompt(aldric)).not.toContain('[Aldric]');
    await ask(aldric, 'Account.Prompt.Apply', 'Account.Prompt');
    await walk(aldric, 'look');
    const ch = sim.game.character('Aldric');
    expect(lastPrompt(aldric)).toBe(`[Aldric] ${ch?.hp}/${ch?.maxHp}hp % >`);
    const cleared = await ask(aldric, 'Account.Prompt.Clear', 'Account.Prompt');
    expect(cleared).toMatchObject({ prompt: '', activePrompt: '[%S] %h/%Hhp %q%% >' });
  });
});

describe('typed account commands', () => {
  it('show the account, keep its aliases and save and use its prompt over telnet', async () => {
    const aldric = await telnetPlayer('Aldric', 'greatsword');
    const steps: [string, string][] = [
      ['account', 'You are on the account Harth, with Aldric, Mirelle.'],
      ['account prompt', holdingTexts.noSavedPrompt],
      ['account prompt [%S %h]>', accountTexts.promptSaved],
      ['account prompt', accountTexts.promptApplied],
      ['account alias gts say true sight', 'Alias gts set.'],
      ['account alias', 'gts          say true sight'],
      ['account alias nope', holdingTexts.noAlias],
      ['account alias gts', 'Alias gts removed.'],
      ['account frob', accountTexts.usage],
    ];
    for (const [typed, answer] of steps) {
      aldric.sendLine(typed);
      await aldric.waitFor(() => plain(aldric.text()).includes(answer), `the answer to "${typed}"`);
    }
    const harth = sim.game.accounts.of('Harth');
    expect([harth.prompt, harth.activePrompt('Aldric'), [...harth.aliases]]).toEqual([
      '[%S %h]>',
      '[%S %h]>',
      [],
    ]);
    await aldric.waitFor(() =>
      plain(aldric.text()).includes(`[Aldric ${sim.game.character('Aldric')?.hp}]>`),
    );
    aldric.close();
  });
});

describe('achievements and rankings', () => {
  it('earn a bank deposit, with its bonus vault slot, and rank the depositor', async () => {
    const aldric = await player('Aldric', 'greatsword');
    const before = await ask(aldric, 'Account.Progress.Get', 'Account.Progress');
    expect(before['achievements']).toContainEqual(
      expect.objectContaining({ id: 'first-deposit', earned: null }),
    );
    await walk(aldric, 'east', 'north', 'deposit 20');
    const after = await ask(aldric, 'Account.Progress.Get', 'Account.Progress');
    const deposit = (after['achievements'] as Frame[]).find((entry) => entry['id'] === 'first-deposit');
    expect(deposit?.['earned']).toEqual(expect.any(Number));
    // Mirelle at level 10 already earned "Seasoned" (2 slots).
    expect(after['bonusSlots']).toBe(3);
    expect(await ask(aldric, 'Account.Get', 'Account.Data')).toMatchObject({ slots: 23 });
    const boards = await ask(aldric, 'Account.Progress.Leaderboards', 'Account.Leaderboards');
    const today = (boards['periods'] as Frame[]).find((period) => period['id'] === 'today');
    expect(today?.['boards']).toEqual([
      { id: 'deposits-today', title: 'Coins deposited', rows: [{ name: 'Aldric', value: 20 }] },
    ]);
    expect(boards['boards']).toContainEqual(expect.objectContaining({ id: 'vault', title: 'Largest vault' }));
  });

  it('credit a boss kill with forge shards for the account and a public mythic find', async () => {
    const vorhal = await player('Vorhal', 'worldforge');
    expect(await ask(vorhal, 'Account.Get', 'Account.Data')).toMatchObject({ forge_shards: 0 });
    await walk(vorhal, 'goto 3206', 'kill chieftain');
    const alive = () => sim.game.world.room(3206)?.mobs.some((mob) => mob.def.vnum === 3263) ?? false;
    for (let round = 0; round < 500 && alive(); round++) sim.game.tick();
    expect(alive()).toBe(false);
    expect(await ask(vorhal, 'Account.Get', 'Account.Data')).toMatchObject({ forge_shards: 8 });
    expect(plain(vorhal.text())).toContain(
      'You gather 8 forge shards from the goblin chieftain for your account.',
    );
    // Every player sees the find; the shards stay with the killer's account.
    const aldric = await player('Aldric', 'greatsword');
    const boards = await ask(aldric, 'Account.Progress.Leaderboards', 'Account.Leaderboards');
    expect(boards['recentFinds']).toEqual([
      { item: 'a dented iron crown', kind: 'mythic', finder: 'Vorhal', at: expect.any(Number) },
    ]);
    expect(await ask(aldric, 'Account.Get', 'Account.Data')).toMatchObject({ forge_shards: 0 });
  });
});
