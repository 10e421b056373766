import { act, Profiler } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Listeners } from '../../common/listeners';
import { buttonNamed, choose, click, control, openTab } from '../../testing/settingsTesting';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { idleSessionData, type SessionData } from '../../session/sessionData';
import { accountSilenceMs } from './accountLoading';
import type { AccountWindowSession } from './accountSession';
import { AccountWindow, actionReloadMs } from './AccountWindow';

interface Vaulted {
  slot: string;
  level: number;
  item: string;
}

/**
 * One character's session on a small in-memory game: the account packages answer from `world`, and the
 * bank and vault commands typed through `send` change it as the game would.
 */
class PlayedSession implements AccountWindowSession {
  readonly id = 's1';
  readonly directApi = true;
  readonly gameApiUrl = null;
  readonly sent: string[] = [];
  readonly asked: string[] = [];
  readonly gmcpListeners = new Listeners<[string, unknown]>();
  readonly dataListeners = new Listeners<[]>();
  answers = true;
  world = {
    account: 'Harth',
    bank: 400,
    gold: 120,
    atBank: true,
    atVault: true,
    vault: [
      { slot: 'body', level: 5, item: 'a steel breastplate' },
      { slot: 'head', level: 12, item: 'an iron helm' },
    ] as Vaulted[],
    carried: ['a loaf of bread'],
    prompt: '',
    active: '',
    aliases: new Map<string, string>(),
    revision: 1,
  };
  data: SessionData = {
    ...idleSessionData,
    state: 'connected',
    epoch: 1,
    status: { name: 'Aldric', account: 'Harth', class: 'Warrior', level: 6 },
    room: { num: 3010 },
  };

  onData(listener: () => void) {
    return this.dataListeners.add(listener);
  }
  onLines() {
    return () => undefined;
  }
  onGmcp(listener: (pkg: string, data: unknown) => void) {
    return this.gmcpListeners.add(listener);
  }
  private answer(pkg: string, data: unknown) {
    queueMicrotask(() => this.gmcpListeners.emit(pkg, data));
  }
  gmcp(pkg: string, data?: unknown) {
    this.asked.push(pkg);
    if (!this.answers) return;
    const page = (data as { page?: number } | undefined)?.page ?? 0;
    const w = this.world;
    if (pkg === 'Account.Get') {
      this.answer('Account.Data', {
        account: w.account,
        members: w.account ? ['Aldric', 'Mirelle'] : [],
        bank: w.bank,
        at_bank: w.atBank,
        at_vault: w.atVault,
        used: w.vault.length,
        slots: 20,
        next_slots_cost: 25000,
      });
    } else if (pkg === 'Account.Vault') {
      this.answer('Account.Vault', {
        page,
        more: false,
        items: w.vault.map((item, i) => ({
          n: i + 1,
          ...item,
          stats: 'ac 3',
          inspectionRef: { source: 'vault', id: `v${i + 1}` },
        })),
      });
    } else if (pkg === 'Account.Inventory') {
      this.answer('Account.Inventory', {
        page,
        more: false,
        items: w.carried.map((item, i) => ({
          n: i + 1,
          item,
          eligible: false,
          reason: 'Only gear.',
          use: 'eat',
          target: 'bread',
        })),
      });
    }
  }
  send(text: string) {
    this.sent.push(text);
    const [verb, ...rest] = text.split(' ');
    const amount = Number(rest[0]);
    if (verb === 'deposit') {
      this.world.gold -= amount;
      this.world.bank += amount;
    } else if (verb === 'vault' && rest[0] === 'withdraw') {
      this.world.vault.splice(Number(rest[1]) - 1, 1);
    }
  }
  request(method: string, params: Readonly<Record<string, unknown>> = {}): Promise<unknown> {
    this.asked.push(method);
    const w = this.world;
    const reply = (pkg: string, data: unknown) => Promise.resolve({ events: [{ package: pkg, data }] });
    const prompt = () =>
      reply('Account.Prompt', {
        account: w.account,
        prompt: w.prompt,
        activePrompt: w.active,
        maxLength: 79,
        tokens: [{ token: '%h', label: 'Health', description: 'Your hit points.' }],
      });
    const aliases = () =>
      reply('Account.Aliases', {
        account: w.account,
        aliases: [...w.aliases].map(([name, command]) => ({ name, command })),
        revision: w.revision,
        character: 'Aldric',
        characterAliases: [{ name: 'k', command: 'kill' }],
      });
    if (method === 'Account.Aliases.Get') return aliases();
    if (method === 'Account.Aliases.Set' || method === 'Account.Aliases.Delete') {
      if (method === 'Account.Aliases.Set') w.aliases.set(String(params.name), String(params.command));
      else w.aliases.delete(String(params.name));
      w.revision += 1;
      return aliases();
    }
    if (method === 'Account.Aliases.UseCharacter') {
      if (params.revision !== w.revision) return Promise.reject(new Error('The aliases changed meanwhile.'));
      w.aliases = new Map([['k', 'kill']]);
      w.revision += 1;
      return aliases();
    }
    if (method === 'Account.Prompt.Get') return prompt();
    if (method === 'Account.Prompt.Set') {
      w.prompt = String(params.prompt);
      return prompt();
    }
    if (method === 'Account.Prompt.Apply') {
      w.active = w.prompt;
      return prompt();
    }
    return Promise.reject(new Error(`The game does not answer ${method}.`));
  }
}

let session: PlayedSession;
let rendered: Rendered | undefined;
beforeEach(() => {
  vi.useFakeTimers();
  session = new PlayedSession();
});
afterEach(() => {
  rendered?.unmount();
  vi.useRealTimers();
});

async function open() {
  rendered = renderInPage(
    <AccountWindow sessions={[session]} names={new Map([['s1', 'Aldric']])} onClose={() => undefined} />,
  );
  await settle();
}

async function settle() {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(0);
  });
}

const dialog = () => elementOf('[role="dialog"][aria-label="Account"]');
const text = () => dialog().textContent ?? '';

describe('the Account window', () => {
  it('shows the account cards and types bank commands, then reloads', async () => {
    await open();
    expect(text()).toContain('Harth');
    expect(text()).toContain('Aldric, Mirelle');
    expect(text()).toContain('400 coins');
    expect(text()).toContain('2 of 20');
    const amount = control('Bank amount', dialog());
    typeInto(amount, '007');
    click(buttonNamed('Deposit', dialog()));
    expect(session.sent).toEqual(['deposit 7']);
    const asked = session.asked.filter((pkg) => pkg === 'Account.Get').length;
    await act(async () => {
      await vi.advanceTimersByTimeAsync(actionReloadMs);
    });
    expect(session.asked.filter((pkg) => pkg === 'Account.Get').length).toBe(asked + 1);
    expect(text()).toContain('407 coins');
  });

  it.each([
    ['1.5', true, true],
    ['0', true, true],
    ['-3', true, true],
    ['400', false, false],
    ['401', false, true],
  ])('with the amount %j disables Deposit %s and Withdraw %s', async (typed, deposit, withdraw) => {
    await open();
    typeInto(control('Bank amount', dialog()), typed);
    expect([buttonNamed('Deposit', dialog()).disabled, buttonNamed('Withdraw', dialog()).disabled]).toEqual([
      deposit,
      withdraw,
    ]);
  });

  it('lists and filters the vault, and withdraws by number in a vault room', async () => {
    await open();
    expect(text()).toContain('2 of 2 items');
    choose(control<HTMLSelectElement>('Kind of item', dialog()), 'head');
    expect(text()).toContain('1 of 2 items');
    expect(text()).not.toContain('a steel breastplate');
    choose(control<HTMLSelectElement>('Kind of item', dialog()), 'Every kind');
    choose(control<HTMLSelectElement>('Maximum required level', dialog()), 'Eq this character can wear');
    expect(text()).toContain('1 of 2 items');
    expect(control<HTMLSelectElement>('Class allowed by item flags', dialog()).disabled).toBe(true);
    click(buttonNamed('Withdraw', elementOf('table', dialog())));
    expect(session.sent).toEqual(['vault withdraw 1']);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(actionReloadMs);
    });
    expect(text()).toContain('1 of 1 items');
  });

  it.each([
    ['implemented', '{"source":"vault","id":"v1"}'],
    ['not-ported', null],
  ] as const)('with inspection %s marks vault item names as anchors: %s', async (status, anchor) => {
    session.data = { ...session.data, engineFeatures: { inspection: { status } } };
    await open();
    const name = [...dialog().querySelectorAll('td span')].find(
      (span) => span.textContent === 'a steel breastplate',
    );
    expect(name?.getAttribute('data-inspection') ?? null).toBe(anchor);
  });

  it('offers "Eq this character can wear" only for a class the vault knows', async () => {
    session.data = { ...session.data, status: { ...session.data.status, class: 'Magic User' } };
    await open();
    const level = control<HTMLSelectElement>('Maximum required level', dialog());
    expect([...level.options].find((option) => option.value === 'wearable')?.disabled).toBe(true);
    expect(level.options).toHaveLength(2 + 41);
  });

  it("draws again for the character's class, and not for its vitals", async () => {
    session.data = { ...session.data, status: { ...session.data.status, class: 'Magic User' } };
    let commits = 0;
    rendered = renderInPage(
      <Profiler id="account" onRender={() => (commits += 1)}>
        <AccountWindow sessions={[session]} names={new Map([['s1', 'Aldric']])} onClose={() => undefined} />
      </Profiler>,
    );
    await settle();
    const wearable = () =>
      [...control<HTMLSelectElement>('Maximum required level', dialog()).options].find(
        (option) => option.value === 'wearable',
      );
    const change = (data: Partial<SessionData>) =>
      act(() => {
        session.data = { ...session.data, ...data };
        session.dataListeners.emit();
      });
    expect(wearable()?.disabled).toBe(true);
    change({ status: { ...session.data.status, class: 'Warrior' } });
    expect(wearable()?.disabled).toBe(false);
    // The prompt section follows nothing of the session's own: what draws there is the window's choice.
    openTab('Account prompt');
    await settle();
    const before = commits;
    change({ vitals: { hp: 5, maxhp: 50 } });
    expect(commits).toBe(before);
  });

  it('outside a vault room says where to go and offers no withdrawal', async () => {
    session.world.atVault = false;
    session.world.atBank = false;
    await open();
    expect(text()).toContain('Go to a vault to withdraw or deposit items.');
    expect(text()).toContain('Go to a bank to deposit or withdraw coins.');
    expect(dialog().querySelector('table')?.textContent).not.toContain('Withdraw');
  });

  it('for a character without an account shows its own bank and the carried items only', async () => {
    session.world.account = '';
    await open();
    expect(text()).toContain("Aldric's own bank");
    expect(text()).toContain('Aldric is not on an account.');
    expect(session.asked).not.toContain('Account.Vault');
    expect(text()).toContain('a loaf of bread');
    click(buttonNamed('Eat', dialog()));
    expect(session.sent).toEqual(['eat bread']);
  });

  it('says the game did not answer after six seconds of silence', async () => {
    session.answers = false;
    await open();
    expect(text()).toContain('Asking the game…');
    await act(async () => {
      await vi.advanceTimersByTimeAsync(accountSilenceMs);
    });
    expect(text()).toContain('The game did not answer. It may not have this feature yet.');
  });

  it('saves a prompt with its preview, then applies it', async () => {
    await open();
    openTab('Account prompt');
    await settle();
    expect(text()).toContain('A shared prompt for Harth');
    expect(buttonNamed('Apply saved prompt to Aldric', dialog()).disabled).toBe(true);
    typeInto(control<HTMLTextAreaElement>('Account prompt text', dialog()), '<%h hp> %o');
    expect(text()).toContain('<245 hp> {Fair(40%)}');
    expect(text()).toContain('Out of combat');
    expect(text()).toContain('Save your edits before applying them.');
    click(buttonNamed('Save prompt to account', dialog()));
    await settle();
    expect(session.world.prompt).toBe('<%h hp> %o');
    expect(text()).toContain('Account prompt saved. Apply it below when ready.');
    click(buttonNamed('Apply saved prompt to Aldric', dialog()));
    await settle();
    expect(text()).toContain('Saved account prompt applied to Aldric.');
    expect(text()).toContain('Active prompt on Aldric: <%h hp> %o');
  });

  it('shows an engine request failure as an alert', async () => {
    await open();
    openTab('Achievements');
    await settle();
    expect(dialog().querySelector('[role="alert"]')?.textContent).toBe(
      'The game does not answer Account.Progress.Get.',
    );
  });

  it('adds, edits and deletes account aliases, with straight quotes sent', async () => {
    await open();
    openTab('Account aliases');
    await settle();
    expect(text()).toContain('No account aliases saved yet.');
    expect(buttonNamed('Save account alias', dialog()).disabled).toBe(true);
    typeInto(control('Account alias name', dialog()), 'gts');
    typeInto(control('Account alias commands', dialog()), 'c \u2018group true sight\u2019');
    click(buttonNamed('Save account alias', dialog()));
    await settle();
    expect(session.world.aliases.get('gts')).toBe("c 'group true sight'");
    expect(text()).toContain('Saved gts for every member of Harth.');
    expect(control('Account alias name', dialog()).value).toBe('');
    click(buttonNamed('Edit gts', dialog()));
    expect(text()).toContain('Edit gts');
    expect(control('Account alias name', dialog()).readOnly).toBe(true);
    expect(text()).not.toContain('Saved gts');
    click(buttonNamed('Delete gts', dialog()));
    await settle();
    expect(session.world.aliases.size).toBe(0);
    expect(text()).toContain('Removed gts from the account.');
    expect(text()).toContain('Add an account alias');
  });

  it("replaces the account aliases with the character's after confirming", async () => {
    session.world.aliases.set('gts', 'cast');
    await open();
    openTab('Account aliases');
    await settle();
    click(buttonNamed("Use Aldric's aliases for the account", dialog()));
    expect(text()).toContain(
      "Replace all 1 account aliases with these 1 aliases from Aldric? The character's own aliases stay as they are.",
    );
    click(buttonNamed('Replace account aliases', dialog()));
    await settle();
    expect([...session.world.aliases]).toEqual([['k', 'kill']]);
    expect(text()).toContain("Copied Aldric's aliases to Harth.");
    expect(text()).not.toContain('Replace all');
  });
});
