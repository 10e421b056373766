import { useState } from 'react';
import { afterEach, describe, expect, it, onTestFinished } from 'vitest';
import { defaultFrames, type BuffClick, type FramesSettings } from '../../character/framesSettings';
import { buffChoices, gameClasses } from '../../session/party';
import { pretendLayout, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { actorChoices } from './ActorSelect';
import { FrameSettingsDialog } from './FrameSettingsDialog';
import { FrameSettingsPanel } from './FrameSettingsPanel';
import { offeredClickBuffs } from './frameSettingsEditing';
import { buttonNamed, choose, click, control, pressKey } from '../../testing/settingsTesting';

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

/** The panel over settings it owns, as the main window keeps them; `latest` is what it was last given. */
let latest: FramesSettings;
function Owner({ start }: { readonly start: FramesSettings }) {
  const [settings, setSettings] = useState(start);
  return (
    <FrameSettingsPanel
      settings={settings}
      characterNames={['Mirelle', 'Aldric']}
      onChange={(next) => {
        latest = next;
        setSettings(next);
      }}
    />
  );
}

const mount = (start: FramesSettings = defaultFrames) => {
  latest = start;
  rendered = renderInPage(<Owner start={start} />);
  return rendered.container;
};

const group = (title: string) => {
  const found = [...document.querySelectorAll('fieldset')].find(
    (each) => each.querySelector('legend')?.textContent === title,
  );
  if (!found) throw new Error(`No group ${title}.`);
  return found;
};

describe('buff checklists', () => {
  it('offers every buff, then the list’s own names, pressed when in the list', () => {
    mount({ ...defaultFrames, buffs: { ...defaultFrames.buffs, everyone: ['bless', 'haste'] } });
    const chips = [...group('Buffs everyone should have').querySelectorAll('.buff-choice')];
    expect(chips.map((chip) => chip.textContent)).toEqual([...buffChoices, 'haste']);
    expect(
      chips.filter((chip) => chip.getAttribute('aria-pressed') === 'true').map((chip) => chip.textContent),
    ).toEqual(['bless', 'haste']);
    click(buttonNamed('fly', group('Buffs everyone should have')));
    click(buttonNamed('bless', group('Buffs everyone should have')));
    expect(latest.buffs.everyone).toEqual(['haste', 'fly']);
    expect(latest.buffs.tank).toEqual(defaultFrames.buffs.tank);
  });

  it('adds a typed name trimmed and in lower case, once, and clears the field', () => {
    mount();
    const tank = group('Extra buffs for the tank');
    const field = control('Add to Extra buffs for the tank', tank);
    const add = buttonNamed('Add', tank);
    expect(add.disabled).toBe(true);
    typeInto(field, '  ');
    expect(add.disabled).toBe(true);
    typeInto(field, 'Iron Hide ');
    click(add);
    expect(latest.buffs.tank).toEqual([...defaultFrames.buffs.tank, 'iron hide']);
    expect(field.value).toBe('');
    typeInto(field, 'IRON hide');
    pressKey(field, 'Enter');
    expect(latest.buffs.tank).toEqual([...defaultFrames.buffs.tank, 'iron hide']);
    expect(latest.buffs.everyone).toEqual(defaultFrames.buffs.everyone);
  });
});

const clickRows = () => [...group('Clicking a missing buff').querySelectorAll<HTMLElement>('.rule-row')];

describe('clicking a missing buff', () => {
  it('adds a rule for the first offered buff without one, cast by a cleric', () => {
    mount();
    click(buttonNamed('Add a buff rule'));
    const added = latest.buffClicks.at(-1);
    const taken = new Set(defaultFrames.buffClicks.map((each) => each.buff));
    const expected = offeredClickBuffs(defaultFrames).find((buff) => !taken.has(buff));
    expect(added).toMatchObject({
      buff: expected,
      button: 'left',
      actor: 'class:Cleric',
      command: `cast '${expected}' %t`,
    });
    expect(added?.id).toMatch(/^b\d+$/);
  });

  it('uses the first offered buff again when every offered buff has a rule', () => {
    const everyBuff: BuffClick[] = offeredClickBuffs(defaultFrames).map((buff, index) => ({
      id: `b${index}`,
      buff,
      actor: 'focused',
      command: '',
      button: 'left',
    }));
    mount({ ...defaultFrames, buffClicks: everyBuff });
    click(buttonNamed('Add a buff rule'));
    expect(latest.buffClicks).toHaveLength(everyBuff.length + 1);
    expect(latest.buffClicks.at(-1)?.buff).toBe(offeredClickBuffs(defaultFrames)[0]);
  });

  it.each([
    ["cast 'bless' %t", "cast 'fly' %t"],
    ['', "cast 'fly' %t"],
    ["c 'bless' %t", "c 'bless' %t"],
  ])('choosing another buff turns the command %j into %j', (command, after) => {
    mount({ ...defaultFrames, buffClicks: [{ ...defaultFrames.buffClicks[0], command }] });
    choose(control<HTMLSelectElement>('Buff', clickRows()[0]), 'fly');
    expect(latest.buffClicks[0]).toMatchObject({ buff: 'fly', command: after });
  });

  it('edits, moves and removes rows, with the moves disabled at the ends', () => {
    mount();
    const [first, second] = defaultFrames.buffClicks;
    expect(buttonNamed('Move up', clickRows()[0]).disabled).toBe(true);
    expect(buttonNamed('Move down', clickRows().at(-1)).disabled).toBe(true);
    choose(control<HTMLSelectElement>('Mouse button', clickRows()[0]), 'right click');
    choose(control<HTMLSelectElement>('Who casts it', clickRows()[0]), 'Aldric');
    typeInto(control('Command', clickRows()[0]), 'c bless %t');
    expect(latest.buffClicks[0]).toEqual({
      ...first,
      button: 'right',
      actor: 'name:Aldric',
      command: 'c bless %t',
    });
    click(buttonNamed('Move down', clickRows()[0]));
    expect(latest.buffClicks.slice(0, 2).map((each) => each.id)).toEqual([second.id, first.id]);
    click(buttonNamed('Remove this rule', clickRows()[0]));
    expect(latest.buffClicks.map((each) => each.id)).toEqual(
      [first, ...defaultFrames.buffClicks.slice(2)].map((each) => each.id),
    );
  });
});

const ruleBlocks = () => [...group('Click rules').querySelectorAll<HTMLElement>('.rule-block')];

describe('click rules', () => {
  it('labels the commands with the chord and sizes them to their lines', () => {
    mount();
    const [first] = ruleBlocks();
    expect(control('Commands for Shift+left click', first).getAttribute('rows')).toBe('1');
    click(control('Ctrl/Cmd', first));
    click(control('Alt', first));
    choose(control<HTMLSelectElement>('Mouse button', first), 'Middle click');
    const commands = control<HTMLTextAreaElement>('Commands for Shift+Ctrl+Alt+middle click', first);
    typeInto(commands, "cast 'heal' %t\n#wait 300\nrescue %t");
    expect(commands.getAttribute('rows')).toBe('3');
    expect(latest.rules[0]).toMatchObject({ ctrl: true, alt: true, shift: true, button: 'middle' });
  });

  it('adds a Ctrl and left click rule on the party frame for the selected window', () => {
    mount();
    click(buttonNamed('Add a rule'));
    expect(latest.rules.at(-1)).toMatchObject({
      area: 'party',
      button: 'left',
      shift: false,
      ctrl: true,
      alt: false,
      actor: 'focused',
      command: '',
    });
    expect(control('Commands for Ctrl+left click', ruleBlocks().at(-1))).toBeDefined();
    choose(control<HTMLSelectElement>('Frame', ruleBlocks().at(-1)), 'Enemy frame');
    expect(latest.rules.at(-1)?.area).toBe('enemy');
  });
});

describe('who acts', () => {
  it('offers windows, classes, the given names, and keeps a named character no longer offered', () => {
    expect(actorChoices('focused', ['Aldric']).map(([, label]) => label)).toEqual([
      'Selected window',
      'Master window',
      ...gameClasses.map((name) => `My ${name}`),
      'Aldric',
    ]);
    expect(actorChoices('name:Kesh', ['Aldric']).at(-1)).toEqual(['name:Kesh', 'Kesh']);
    expect(actorChoices('name:Aldric', ['Aldric']).filter(([actor]) => actor === 'name:Aldric')).toHaveLength(
      1,
    );
  });
});

describe('the side-panel switches', () => {
  it('are shown only with the dock and its toggle', () => {
    mount();
    expect(() => group('General frame options')).toThrow();
  });
});

describe('the frame settings window', () => {
  it('is "Frame settings" with its heading and "Done" focused, and closes on Escape', () => {
    let closed = 0;
    // The window's focus goes to its first control with a layout box; the simulated page lays nothing out.
    onTestFinished(pretendLayout());
    rendered = renderInPage(
      <FrameSettingsDialog
        settings={defaultFrames}
        characterNames={[]}
        onChange={() => undefined}
        onClose={() => (closed += 1)}
      />,
    );
    const dialog = document.querySelector('[role="dialog"][aria-label="Frame settings"]');
    expect(dialog?.querySelector('h2')?.textContent).toBe('Frame settings');
    expect(document.activeElement).toBe(buttonNamed('Done', dialog ?? document));
    expect(() => group('General frame options')).toThrow();
    pressKey(control('Add to Buffs everyone should have', dialog ?? document), 'Escape');
    click(buttonNamed('Done', dialog ?? document));
    expect(closed).toBe(2);
  });
});
