// Item cards and the Account window in the desktop app (the test build under Xvfb, WebKitGTK drawing the
// page, the simulator as the game), on each road to the game: the engine interface and the loopback telnet
// bridge. A player deposits coins into the account's shared bank through the window, takes gear out of
// the vault, and the window reloads from the game after each; a prompt saved to the account (through the
// window, or on telnet, which has no account requests, by the typed commands the window names) is drawn
// by the game. On the engine interface an item in the game text opens its card when the X pointer rests
// on it, a click pins the card and Escape closes it; telnet offers no cards.
// Screenshots are kept in test-artifacts/desktop-account/.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Sim } from '../../../sim/sim';
import { DesktopClient } from './driver';
import { logIn, startGameOnLoopback, type GameTarget } from './loopbackGame';
import { click, engineOnLoopback, fill, gameText, pressEnter } from './pageScripts';

const artifacts = fileURLToPath(new URL('../../../test-artifacts/desktop-account/', import.meta.url));

const accountWindow = `document.querySelector('[role="dialog"][aria-label="Account"]')`;
const inspection = `document.querySelector('[role="dialog"][aria-label="Inspection"]')`;

/** Page script: the text of the element `scope`, or null when it is not in the page. */
const textOf = (scope: string) => `return ${scope}?.textContent ?? null;`;

/** Page script: the last inspection anchor of the game text, with its text and middle point; null when none. */
const lastAnchor = `
  const anchors = document.querySelectorAll('section.pane .term .inspection-anchor');
  const anchor = anchors[anchors.length - 1];
  if (!anchor) return null;
  anchor.scrollIntoView({ block: 'center' });
  const box = anchor.getBoundingClientRect();
  return { text: anchor.textContent, x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };`;

interface Road {
  readonly name: string;
  readonly target: GameTarget;
  /** What the prompt tab of the Account window shows instead of the editor; none when it can edit. */
  readonly promptRefusal?: string;
}

const roads: readonly Road[] = [
  { name: 'the engine interface', target: 'direct' },
  {
    name: 'the loopback telnet bridge',
    target: 'telnet',
    promptRefusal: 'These account tools need a direct game connection.',
  },
];

describe.each(roads)('on $name', ({ target, promptRefusal }) => {
  let sim: Sim;
  let client: DesktopClient;
  let id: string;
  const folder = join(artifacts, target);
  const shot = (name: string) => client.snapshot('main', join(folder, `${name}.png`));
  const aldric = () => {
    const character = sim.game.character('Aldric');
    if (!character) throw new Error('The game has no Aldric.');
    return character;
  };
  const harth = () => sim.game.accounts.of('Harth');
  /** Polls the game's state: the simulator changes it after the request that it reports as activity. */
  const gameHolds = (what: string, check: () => boolean) => client.until(what, async () => check());
  const shown = (scope: string, text: string) =>
    client.until(`"${text}"`, async () =>
      (await client.eval<string | null>('main', textOf(scope)))?.includes(text),
    );

  /** Types each command on the command line and waits until the game has heard it. */
  async function play(...commands: string[]): Promise<void> {
    for (const command of commands) {
      const before = sim.recorded(id).lines.length;
      await client.eval('main', fill('section.pane .cmd', command));
      await client.eval('main', pressEnter('section.pane .cmd'));
      await sim.until(() => sim.recorded(id).lines.length > before);
    }
  }

  const openAccount = () =>
    client.until('the Account window', () =>
      client.eval('main', click('Account', `document.getElementById('client-toolbar')`)),
    );

  beforeAll(async () => {
    mkdirSync(folder, { recursive: true });
    sim = await startGameOnLoopback({ engine: true });
    client = await DesktopClient.launch();
    await client.pageReady('main');
    await client.resize('main', 1440, 900);
    await client.eval('main', engineOnLoopback);
    id = await logIn(client, sim, 'Aldric', 'greatsword', 'Warrior 6', target);
  });

  afterAll(async () => {
    await client?.stop();
    await sim?.stop();
  });

  it(`${target === 'direct' ? 'opens' : 'offers no'} item cards from the game text`, async () => {
    await play('inventory');
    await client.until('the inventory', async () =>
      (await client.eval<string>('main', gameText)).includes('You are carrying:'),
    );
    // A line the game sends while the pointer rests on an item closes its card, for good while the pointer
    // stays: the game's next line comes after all it sends for the listing (the prompt too), and once it
    // shows, no more come.
    const after = 'A draught stirs the dust on the floor.';
    sim.inject(id, { line: after });
    await client.until('the line after the listing', async () =>
      (await client.eval<string>('main', gameText)).includes(after),
    );
    const anchor = await client.eval<{ text: string; x: number; y: number } | null>('main', lastAnchor);
    if (target === 'telnet') {
      expect(anchor).toBe(null);
      return;
    }
    if (anchor === null) throw new Error('The inventory shows no item reference.');
    const [main] = (await client.xdotool('search', '--name', 'Varnholt New Client')).trim().split('\n');
    await client.focusMainWindow();
    const header = `${inspection}?.querySelector('.inspection-header span')`;
    /** Moves the X pointer off the item and onto it, and rests it there until the card opens. */
    const restOnItem = async () => {
      await client.xdotool('mousemove', '--window', main, '5', '5');
      await client.xdotool('mousemove', '--window', main, String(anchor.x), String(anchor.y));
      await client.until(
        'the card on hover',
        async () =>
          (await client.eval<string | null>('main', textOf(header))) === 'Inspection · click item to pin',
      );
    };
    await restOnItem();
    await shown(`${inspection}?.querySelector('.inspection-body')`, anchor.text.trim());
    await client.xdotool('click', '1');
    await shown(header, 'Pinned inspection');
    await shot('item-card');
    await client.xdotool('key', 'Escape');
    await client.until(
      'the card to close',
      async () => await client.eval('main', `return ${inspection} === null;`),
    );
    // Moving off and back onto the item opens it again once the pointer rests there.
    await restOnItem();
    await client.xdotool('mousemove', '--window', main, '5', '5');
    await client.until('the unpinned card to close', async () =>
      client.eval('main', `return ${inspection} === null;`),
    );
  });

  it("deposits into the account's shared bank, and the window reloads from the game", async () => {
    // Coins for the vault key, the key itself, and on to the bank.
    await play('east', 'north', 'withdraw 200', 'south', 'east', 'buy key', 'west', 'north');
    await gameHolds('Aldric at the bank', () => aldric().room.vnum === 3010);
    await openAccount();
    // Aldric's 400 and Mirelle's 1,200, less the 200 Aldric took out.
    await shown(accountWindow, '1,400 coins');
    expect(await client.eval('main', fill('[aria-label="Bank amount"]', '50'))).toBe(true);
    expect(await client.eval('main', click('Deposit', accountWindow))).toBe(true);
    await gameHolds('the deposit', () => harth().bank === 1450);
    await shown(accountWindow, '1,450 coins');
    await shot('bank');
  });

  it('withdraws gear from the vault once the character stands in it', async () => {
    const shield = sim.game.world.createItem(3024);
    harth().vault.push(shield);
    await play('unlock down', 'open down', 'down');
    await shown(accountWindow, '1 of 1 items');
    await shot('vault');
    expect(await client.eval('main', click('Withdraw', `${accountWindow}.querySelector('table')`))).toBe(
      true,
    );
    await gameHolds('the shield withdrawn', () => aldric().inventory.includes(shield));
    expect(harth().vault).toEqual([]);
    await shown(accountWindow, 'The vault is empty.');
  });

  it(`saves an account prompt ${promptRefusal ? 'by typing, as the window says' : 'from the window'}, and the game draws it`, async () => {
    expect(await client.eval('main', click('Account prompt', accountWindow))).toBe(true);
    if (promptRefusal) {
      await shown(accountWindow, promptRefusal);
      await shot('prompt');
      expect(await client.eval('main', click('Close', accountWindow))).toBe(true);
      // The typed commands the window names still save and use the prompt.
      await play('account prompt <%h/%Hhp %m/%Mmp> %o', 'account prompt');
    } else {
      // The editor takes its text from the game's answer and is disabled until then, so the preset is
      // pressed until its preview shows.
      await client.until('the preset in the editor', async () => {
        await client.eval('main', click('Simple health & mana', accountWindow));
        return (await client.eval<string | null>('main', textOf(accountWindow)))?.includes(
          '<245/300hp 170/200mp> {Fair(40%)}',
        );
      });
      expect(await client.eval('main', click('Save prompt to account', accountWindow))).toBe(true);
      await gameHolds('the saved prompt', () => harth().prompt === '<%h/%Hhp %m/%Mmp> %o');
      await shown(accountWindow, 'Account prompt saved. Apply it below when ready.');
      expect(await client.eval('main', click('Apply saved prompt to Aldric', accountWindow))).toBe(true);
      await shown(accountWindow, 'Saved account prompt applied to Aldric.');
      await shot('prompt');
      expect(await client.eval('main', click('Close', accountWindow))).toBe(true);
    }
    await gameHolds('the applied prompt', () => harth().activePrompt('Aldric') === '<%h/%Hhp %m/%Mmp> %o');
    await play('look');
    const { hp, maxHp, mana, maxMana } = aldric();
    await client.until('the drawn prompt', async () =>
      (await client.eval<string>('main', gameText)).includes(`<${hp}/${maxHp}hp ${mana}/${maxMana}mp>`),
    );
  });
});
