import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { buildWindowGame } from '../../testing/buildWindowGame';
import { ForgeTestGame } from '../../testing/forgeTesting';
import { settle, ScriptedSession } from '../../testing/builderTesting';
import type { LifecycleGame } from '../../testing/lifecycleGame';
import { roomRecord } from '../../testing/prototypeRecords';
import { choose, click } from '../../testing/settingsTesting';
import { elementOf, pretendLayout, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import type { EngineFeatures, SessionData } from '../../session/sessionData';
import { BuildWindow } from './BuildWindow';
import type { BuildWindowProps, NavigationGuard } from './buildWindowProps';

let rendered: Rendered | undefined;
let takeBackLayout: () => void;

beforeEach(() => {
  localStorage.clear();
  takeBackLayout = pretendLayout();
});

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  takeBackLayout();
});

/** Lets the game answer everything asked so far, and what those answers lead to. */
const played = () =>
  act(async () => {
    for (let round = 0; round < 16; round++) await settle();
  });

const names = new Map([['s1', 'Vorhal']]);

async function show(sessions: BuildWindowProps['sessions'], patch: Partial<BuildWindowProps> = {}) {
  const props: BuildWindowProps = {
    sessions,
    names,
    activation: 0,
    onNavigationGuard: () => undefined,
    onClose: () => undefined,
    ...patch,
  };
  rendered = renderInPage(<BuildWindow {...props} />);
  await played();
}

const windowText = () => elementOf('[role="dialog"][aria-label="Build"]').textContent ?? '';
const buttons = () => [...document.querySelectorAll<HTMLButtonElement>('button')];
function button(name: string): HTMLButtonElement {
  const found = buttons().find((each) => each.textContent === name);
  if (!found) throw new Error(`No button is named ${name}.`);
  return found;
}
const rowNames = () => [...document.querySelectorAll('.build-rows button')].map((each) => each.textContent);
const heading = () => document.querySelector('.build-form h3')?.textContent;
const selectLabelled = (label: string) =>
  [...document.querySelectorAll('label')]
    .find((each) => each.firstChild?.textContent?.trim() === label)
    ?.querySelector('select') as HTMLSelectElement;
const dialogTitled = (title: string) =>
  [...document.querySelectorAll('[role="alertdialog"], [role="dialog"]')].find(
    (each) => each.querySelector('h2')?.textContent === title,
  );

/** Opens the chieftain and stages a copy of another mobile into it: a draft with edits. */
async function editedChieftain(game: LifecycleGame) {
  choose(selectLabelled('Zone'), 'Goblin Warrens (3200-3299)');
  click(button('Mobs'));
  await played();
  click(button('the goblin chieftain #3201 [T3290]'));
  await played();
  click(button('Copy Mob'));
  typeInto(elementOf<HTMLInputElement>('.lifecycle-dialog input'), '3202');
  click(button('Copy'));
  await played();
  // The copy reads its source once; the form's own links (a named drop's item) may read others meanwhile.
  expect(game.sent.filter(([pkg, data]) => pkg === 'Builder.Preview' && data.vnum === 3202)).toHaveLength(1);
}

describe('the body of the Build window', () => {
  const session = (data: Partial<SessionData>) => {
    const scripted = new ScriptedSession();
    scripted.update(data);
    return scripted;
  };

  it.each<[string, () => BuildWindowProps['sessions'], string]>([
    ['no session', () => [], 'Log a character in first.'],
    [
      'a session that is not connected',
      () => [session({ state: 'closed' })],
      'Reconnect and log Vorhal in to build. Any unsaved form edits are kept while this panel is open.',
    ],
    [
      'a connection without a character yet',
      () => [session({ status: null })],
      'Reconnect and log Vorhal in to build. Any unsaved form edits are kept while this panel is open.',
    ],
    ['a game that does not answer yet', () => [session({})], 'Asking the game where Vorhal may build…'],
    [
      'a character without zones',
      () => [buildWindowGame({ zones: [] }).session],
      'Vorhal has no building rights. An immortal grants them in the game with: redit grant Vorhal <zone>',
    ],
  ])('with %s says so', async (_, sessions, text) => {
    await show(sessions());
    expect(windowText()).toContain(text);
  });
});

describe('the world view', () => {
  it("opens on the character's zone with its rooms, and lists the zones by name", async () => {
    await show([buildWindowGame().session]);
    const zones = [...selectLabelled('Zone').options].map((option) => option.text);
    expect(zones).toEqual(['All zones', 'Goblin Warrens (3200-3299)', 'Midgaard (3000-3099)']);
    expect(selectLabelled('Zone').selectedOptions[0]?.text).toBe('Midgaard (3000-3099)');
    expect([...selectLabelled('Building as').options].map((option) => option.text)).toEqual(['as Vorhal']);
    expect(rowNames()).toEqual(['The Town Square #3001', 'Main Street #3002']);
    expect(elementOf('.build-count').textContent).toBe('2 of 2');
    expect(windowText()).toContain(
      'Pick something on the left to edit it, or make a new one. Save changes checks the draft and reports any errors.',
    );
  });

  it('offers no new prototype for "All zones"', async () => {
    await show([buildWindowGame().session]);
    expect(buttons().some((each) => each.textContent === 'New room')).toBe(true);
    choose(selectLabelled('Zone'), 'All zones');
    await played();
    expect(buttons().some((each) => each.textContent?.startsWith('New '))).toBe(false);
    expect(rowNames()).toEqual(['The Town Square #3001', 'Main Street #3002']);
  });

  it('opens the room the character stands in', async () => {
    const game = buildWindowGame({ here: 3002 });
    await show([game.session], { initialKind: 'mob' });
    click(button('Edit the room Vorhal is in'));
    await played();
    expect(heading()).toBe('Room #3002');
    expect(elementOf('[role="tab"][aria-selected="true"]').textContent).toBe('Rooms');
  });
});

describe('the open prototype', () => {
  const fieldValue = (label: string) =>
    [...document.querySelectorAll('label.form-field')]
      .find((each) => each.querySelector('.form-field__label')?.textContent === label)
      ?.querySelector('input')?.value;
  const headings = () => [...document.querySelectorAll('.build-form h3')].map((each) => each.textContent);

  it.each<[string, string, string, string, string, string, string]>([
    [
      'room',
      'Midgaard (3000-3099)',
      'Rooms',
      'The Town Square #3001',
      'Name',
      'The Town Square',
      "This room's loads",
    ],
    [
      'mob',
      'Goblin Warrens (3200-3299)',
      'Mobs',
      'the goblin chieftain #3201 [T3290]',
      'Short name (the Cityguard)',
      'the goblin chieftain',
      'Where this mob loads',
    ],
    [
      'obj',
      'Goblin Warrens (3200-3299)',
      'Objects',
      'a crown of bent nails #3215',
      'Short name (a long sword)',
      'a crown of bent nails',
      'Special procedures',
    ],
  ])('of kind %s shows its form and panel', async (_, zone, tab, row, label, value, panel) => {
    await show([buildWindowGame().session]);
    choose(selectLabelled('Zone'), zone);
    click(button(tab));
    await played();
    click(button(row));
    await played();
    expect(fieldValue(label)).toBe(value);
    expect(headings()).toContain(panel);
  });

  it('shows the form of its kind; an edit there is a draft that saves and reads the list again', async () => {
    const game = buildWindowGame();
    game.replies['Builder.Set'] = (data) => {
      game.records.set('room:3001', roomRecord({ name: String(data.value) }));
      return [['Builder.Result', { ok: true }]];
    };
    await show([game.session]);
    click(button('The Town Square #3001'));
    await played();
    expect(heading()).toBe('Room #3001');
    expect(button('Save changes').disabled).toBe(true);
    const name = elementOf<HTMLInputElement>('.form-field--wide input[type="text"]');
    expect(name.value).toBe('The Town Square');
    typeInto(name, 'The Old Square');
    expect(button('Save changes').disabled).toBe(false);
    click(button('Save changes'));
    await played();
    expect(game.sent.filter(([pkg]) => pkg === 'Builder.Set')).toEqual([
      ['Builder.Set', { kind: 'room', vnum: 3001, field: 'name', value: 'The Old Square' }],
    ]);
    expect(windowText()).toContain('Saved and verified 1 change.');
    expect(rowNames()).toContain('The Old Square #3001');
    expect(button('Save changes').disabled).toBe(true);
  });
});

describe('a refused save on the engine interface', () => {
  it('lists the reasons under "Could not save" until the draft changes again', async () => {
    const game = buildWindowGame({ transport: 'direct' });
    game.session.request = (method) =>
      Promise.resolve(
        method === 'Builder.Validate'
          ? {
              validation: {
                ok: false,
                errors: [{ message: 'The name is taken.' }, { message: 'Try later.' }],
              },
            }
          : {},
      );
    await show([game.session]);
    click(button('The Town Square #3001'));
    await played();
    expect(windowText()).toContain(
      'Save changes validates and saves your draft, then reads the saved values back from the game. Errors leave your draft available to correct.',
    );
    const name = elementOf<HTMLInputElement>('.form-field--wide input[type="text"]');
    typeInto(name, 'The Old Square');
    click(button('Save changes'));
    await played();
    expect(elementOf('.build-errors').textContent).toBe('Could not saveThe name is taken.Try later.');
    expect(elementOf('.build-status').textContent).toBe('The name is taken.; Try later.');
    typeInto(name, 'The New Square');
    expect(document.querySelector('.build-errors')).toBeNull();
    expect(heading()).toBe('Room #3001');
  });
});

describe('a prototype the window is sent to that the game does not have', () => {
  it('asks before creating it, then opens it', async () => {
    const game = buildWindowGame();
    const read = game.replies['Builder.Get'];
    game.replies['Builder.Get'] = (data) =>
      game.records.has(`${data.kind}:${data.vnum}`)
        ? read(data)
        : [['Builder.Result', { ok: false, message: 'Room 3050 does not exist.' }]];
    await show([game.session], { target: { who: 's1', kind: 'room', vnum: 3050 } });
    const offer = dialogTitled('Create room #3050?');
    expect(offer?.textContent).toContain('Room 3050 does not exist.');
    expect(game.sent.some(([pkg]) => pkg === 'Builder.New')).toBe(false);
    click(button('Create'));
    await played();
    expect(game.sent.filter(([pkg]) => pkg === 'Builder.New')).toEqual([
      ['Builder.New', { kind: 'room', zone: 30, vnum: 3050 }],
    ]);
    expect(heading()).toBe('Room #3050');
    expect(elementOf('.build-status').textContent).toBe('Created room #3050.');
  });
});

describe('the guard', () => {
  it('asks before another row replaces the draft; cancelling keeps the draft and its row', async () => {
    const game = buildWindowGame();
    await show([game.session]);
    await editedChieftain(game);
    click(button('(unnamed) #3202'));
    const dialog = dialogTitled('Leave these unsaved edits?');
    expect(dialog?.textContent).toContain(
      'Your draft has not been saved. Cancel to keep editing or Save changes first.',
    );
    click(button('Cancel'));
    expect(dialogTitled('Leave these unsaved edits?')).toBeUndefined();
    expect(heading()).toBe('Mob #3201');
    expect(elementOf('.build-rows [aria-current="true"]').textContent).toBe(
      'the goblin chieftain #3201 [T3290]',
    );
    expect(button('Save changes').disabled).toBe(false);

    click(button('(unnamed) #3202'));
    click(button('Discard edits and continue'));
    await played();
    expect(heading()).toBe('Mob #3202');
    expect(button('Save changes').disabled).toBe(true);
  });

  it('hands the application its guard while open, and stands in front of "Close"', async () => {
    const game = buildWindowGame();
    const onClose = vi.fn();
    const handed: (NavigationGuard | null)[] = [];
    await show([game.session], { onClose, onNavigationGuard: (guard) => handed.push(guard) });
    expect(handed).toHaveLength(1);
    await editedChieftain(game);
    const outside = vi.fn();
    act(() => handed[0]?.(outside));
    expect(outside).not.toHaveBeenCalled();
    click(button('Cancel'));
    click(button('Close'));
    expect(onClose).not.toHaveBeenCalled();
    click(button('Discard edits and continue'));
    expect(onClose).toHaveBeenCalledTimes(1);
    rendered?.unmount();
    rendered = undefined;
    expect(handed.at(-1)).toBeNull();
  });
});

describe('a lost connection', () => {
  it('keeps the draft and shows it again, refreshed, once the character is back', async () => {
    const game = buildWindowGame();
    await show([game.session]);
    await editedChieftain(game);
    act(() => game.session.update({ state: 'closed' }));
    expect(windowText()).toContain(
      'Reconnect and log Vorhal in to build. Any unsaved form edits are kept while this panel is open.',
    );
    act(() => game.session.update({ state: 'connected', epoch: 2 }));
    await played();
    expect(heading()).toBe('Mob #3201');
    expect(windowText()).toContain('Reconnected. Saved values refreshed; check your draft before saving.');
    expect(button('Save changes').disabled).toBe(false);
  });
});

describe('builder access', () => {
  const access: EngineFeatures = { 'builder.access': { status: 'implemented' } };

  it.each<[string, 'telnet' | 'direct', Partial<SessionData>, boolean]>([
    ['an immortal on the engine interface whose game offers it', 'direct', { engineFeatures: access }, true],
    [
      'a level-38 builder',
      'direct',
      { engineFeatures: access, status: { name: 'Vorhal', level: 38, builder: true } },
      false,
    ],
    ['a game that does not offer it', 'direct', {}, false],
    ['a telnet session', 'telnet', { engineFeatures: access }, false],
  ])('is offered to %s: %s', async (_, transport, patch, offered) => {
    const game = buildWindowGame({ transport });
    game.session.update(patch);
    await show([game.session]);
    expect(buttons().some((each) => each.textContent === 'Builder access')).toBe(offered);
  });

  it('opens its window over an inert Build window, and gives the focus back to its button', async () => {
    const game = buildWindowGame({ transport: 'direct' });
    game.session.update({ engineFeatures: access });
    await show([game.session]);
    click(button('Builder access'));
    await played();
    const build = elementOf<HTMLElement>('[role="dialog"][aria-label="Build"]');
    expect(build.inert).toBe(true);
    click(button('Done'));
    await played();
    expect(document.querySelector('[aria-label="Builder access"]')).toBeNull();
    expect(build.inert).toBe(false);
    expect(document.activeElement).toBe(button('Builder access'));
  });
});

describe('the Forge button', () => {
  /** A game whose builder catalogues make the character a Forge administrator. */
  function forgeGame(transport: 'telnet' | 'direct') {
    const game = buildWindowGame({ transport });
    const zones = game.replies['Builder.Zones'];
    game.replies['Builder.Zones'] = (data) =>
      zones(data).map(([pkg, body]) =>
        pkg === 'Builder.Meta' ? [pkg, { ...body, forge_admin: true }] : [pkg, body],
      );
    const forge = new ForgeTestGame();
    game.replies['Builder.Forge.Get'] = (data) => forge.answer('Builder.Forge.Get', data);
    game.replies['Builder.Forge.Zones'] = (data) => forge.answer('Builder.Forge.Zones', data);
    return game;
  }

  it('opens the live editor over telnet and leads back to the world', async () => {
    await show([forgeGame('telnet').session]);
    click(button('Forged gear'));
    await played();
    expect(button('Back to the world').getAttribute('aria-pressed')).toBe('true');
    expect(document.querySelector('.build-list')).toBeNull();
    expect(windowText()).toContain('Choose which zones drop forged gear');
    click(button('Back to the world'));
    await played();
    expect(button('Forged gear').getAttribute('aria-pressed')).toBe('false');
    expect(rowNames()).toEqual(['The Town Square #3001', 'Main Street #3002']);
  });

  it('is disabled on an engine that has not reported its Forge, and tells why', async () => {
    await show([forgeGame('direct').session]);
    const toggle = button('Forged gear unavailable');
    expect(toggle.disabled).toBe(true);
    expect(toggle.title).toBe('builder.forge availability has not been reported by this engine.');
  });

  it('is not offered to a builder who is no Forge administrator', async () => {
    await show([buildWindowGame().session]);
    expect(buttons().some((each) => each.textContent?.startsWith('Forged gear'))).toBe(false);
  });
});

describe('the tabs', () => {
  const tabNames = () => [...document.querySelectorAll('[role="tab"]')].map((each) => each.textContent);
  const tab = (name: string) =>
    [...document.querySelectorAll<HTMLButtonElement>('[role="tab"]')].find(
      (each) => each.textContent === name,
    ) as HTMLButtonElement;
  const titles = () => [...document.querySelectorAll('h3')].map((each) => each.textContent);

  it('lead to each view, the selected one marked, with Zone commands only for one zone', async () => {
    await show([buildWindowGame().session]);
    expect(tabNames()).toEqual([
      'Rooms',
      'Mobs',
      'Objects',
      'Zones',
      'Scripts',
      'Assemblies',
      'Help',
      'Zone commands',
    ]);
    expect(tab('Zone commands').title).toBe(
      'What loads in this zone at each reset: mobs, objects, gear, doors',
    );
    click(tab('Zone commands'));
    await played();
    expect(titles()).toContain('Zone commands');
    expect(tab('Zone commands').getAttribute('aria-selected')).toBe('true');
    click(tab('Zones'));
    await played();
    expect(titles()).toContain('Zones');
    click(tab('Help'));
    await played();
    expect(document.querySelector('[aria-label="Search help topics alphabetically"]')).not.toBeNull();
    expect(tab('Help').getAttribute('aria-selected')).toBe('true');
    click(tab('Assemblies'));
    await played();
    expect(tab('Assemblies').getAttribute('aria-selected')).toBe('true');
    expect(document.querySelector('[aria-label="Search help topics alphabetically"]')).toBeNull();
    click(tab('Rooms'));
    await played();
    expect(rowNames()).toEqual(['The Town Square #3001', 'Main Street #3002']);
    click(button('World map'));
    await played();
    expect(rowNames()).toEqual([]);
    expect(button('Room list').getAttribute('aria-pressed')).toBe('true');
    click(button('Room list'));
    await played();
    expect(rowNames()).toEqual(['The Town Square #3001', 'Main Street #3002']);
    choose(selectLabelled('Zone'), 'All zones');
    await played();
    expect(tab('Zone commands').disabled).toBe(true);
  });

  it("open this room's zone commands beside its draft, pressed while they are shown", async () => {
    const game = buildWindowGame();
    await show([game.session]);
    click(button('The Town Square #3001'));
    await played();
    typeInto(elementOf<HTMLInputElement>('.form-field--wide input[type="text"]'), 'The Old Square');
    click(button("This room's zone commands"));
    await played();
    expect(button("This room's zone commands").getAttribute('aria-pressed')).toBe('true');
    expect(titles()).toContain('Zone commands for room #3001');
    expect(dialogTitled('Leave these unsaved edits?')).toBeUndefined();
    click(button("This room's zone commands"));
    await played();
    expect(heading()).toBe('Room #3001');
    expect(elementOf<HTMLInputElement>('.form-field--wide input[type="text"]').value).toBe('The Old Square');
  });
});
