import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { elementOf, pretendLayout, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import type { PrototypeKind } from '../model/prototypeRecord';
import { CopyButtons, CopyDialog } from './CopyDialog';
import type { CopyMode } from './copyPrototype';
import { DeleteButton, DeleteDialog } from './DeleteDialog';
import { NewPrototype } from './NewPrototype';
import type { DeleteCheck } from './deletePrototype';

let rendered: Rendered | undefined;
let takeBackLayout: () => void;

beforeEach(() => {
  takeBackLayout = pretendLayout();
});

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  takeBackLayout();
});

const show = (element: Parameters<typeof renderInPage>[0]) => (rendered = renderInPage(element));

const buttons = () => Array.from(document.querySelectorAll('button'));
const buttonNames = () => buttons().map((each) => each.textContent);
function button(name: string): HTMLButtonElement {
  const found = buttons().find((each) => each.textContent === name);
  if (!found) throw new Error(`There is no button ${name}.`);
  return found;
}
/** The field inside the label that reads `name`. */
function field(name: string): HTMLInputElement {
  const label = Array.from(document.querySelectorAll('label')).find(
    (each) => each.textContent?.trim() === name,
  );
  if (!label) throw new Error(`There is no field ${name}.`);
  return elementOf<HTMLInputElement>('input', label);
}
const click = (element: HTMLElement) => act(() => element.click());
const press = (key: string) =>
  act(() => {
    document.activeElement?.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
  });
const text = (selector: string) => elementOf(selector).textContent;

describe('copying', () => {
  it.each<[PrototypeKind, string[]]>([
    ['room', ['Copy Room']],
    ['mob', ['Copy Mob', 'Copy Mob Stats']],
    ['obj', ['Copy Item', 'Copy Item Stats']],
  ])('a %s offers %j, each choosing its mode', (kind, names) => {
    const onChoose = vi.fn();
    show(<CopyButtons kind={kind} disabled={false} onChoose={onChoose} />);
    expect(buttonNames()).toEqual(names);
    buttons().forEach((each) => click(each));
    expect(onChoose.mock.calls).toEqual([['copy'], ['copystats']].slice(0, names.length));
  });

  it('copy buttons are disabled while busy or while the draft has edits', () => {
    show(<CopyButtons kind="mob" disabled onChoose={vi.fn()} />);
    expect(buttons().every((each) => each.disabled)).toBe(true);
  });

  it.each<[PrototypeKind, CopyMode, string, string]>([
    [
      'obj',
      'copystats',
      'Copy stats into #3215',
      "Choose an existing item to copy from. This item's descriptions stay unchanged. Zone loads and forge settings do not copy. Room copies preserve this room's exits.",
    ],
    [
      'mob',
      'copy',
      'Copy all fields into #3215',
      "Choose an existing mob to copy from. This replaces the current prototype's fields. Zone loads and forge settings do not copy. Room copies preserve this room's exits.",
    ],
    [
      'room',
      'copy',
      'Copy all fields into #3215',
      "Choose an existing room to copy from. This replaces the current prototype's fields. Zone loads and forge settings do not copy. Room copies preserve this room's exits.",
    ],
  ])('the %s %s dialog says what it copies', (kind, mode, title, body) => {
    show(<CopyDialog kind={kind} mode={mode} vnum={3215} busy={false} onCopy={vi.fn()} onCancel={vi.fn()} />);
    const dialog = elementOf('[role="dialog"]');
    expect(dialog.getAttribute('aria-modal')).toBe('true');
    expect(document.getElementById(dialog.getAttribute('aria-labelledby') ?? '')?.textContent).toBe(title);
    expect(text('.modal-body p')).toBe(body);
    expect(buttonNames()).toEqual(['Cancel', 'Copy']);
  });

  it('keeps only digits of the source number and hands it over on Copy or Enter', () => {
    const onCopy = vi.fn();
    show(<CopyDialog kind="mob" mode="copy" vnum={3201} busy={false} onCopy={onCopy} onCancel={vi.fn()} />);
    typeInto(field('Source number'), '12a1-0 ');
    expect(field('Source number').value).toBe('1210');
    click(button('Copy'));
    act(() => elementOf<HTMLFormElement>('form').requestSubmit());
    expect(onCopy.mock.calls).toEqual([['1210'], ['1210']]);
  });

  it('shows why the last number did not stage, and copies nothing while busy', () => {
    const onCopy = vi.fn();
    const onCancel = vi.fn();
    show(
      <CopyDialog
        kind="mob"
        mode="copy"
        vnum={3201}
        busy
        message="Enter a different existing source number."
        onCopy={onCopy}
        onCancel={onCancel}
      />,
    );
    expect(text('[role="alert"]')).toBe('Enter a different existing source number.');
    expect(button('Copy').disabled).toBe(true);
    act(() => elementOf<HTMLFormElement>('form').requestSubmit());
    expect(onCopy).not.toHaveBeenCalled();
    press('Escape');
    click(button('Cancel'));
    expect(onCancel).toHaveBeenCalledTimes(2);
  });
});

describe('creating', () => {
  it.each<[PrototypeKind, string, string]>([
    ['room', 'New room', 'A copy takes the name, description, sector and flags; exits are not copied.'],
    [
      'obj',
      'New object',
      'A copy takes fields and assigned special procedures; zone loads and forge settings stay separate.',
    ],
  ])('a %s opens a small form with its hint', (kind, opener, hint) => {
    show(<NewPrototype kind={kind} busy={false} onCreate={vi.fn()} />);
    expect(buttonNames()).toEqual([opener]);
    click(button(opener));
    const form = elementOf('form');
    expect(form.getAttribute('aria-label')).toBe(opener);
    expect(text('.lifecycle-hint')).toBe(hint);
    expect(field('Number').placeholder).toBe('next unused');
    expect(field('Copy from #').placeholder).toBe('blank');
    expect(buttonNames()).toEqual(['Cancel', `Create ${opener.slice(4)}`]);
  });

  it('names the submit button by what it will do', () => {
    const { rerender } = show(<NewPrototype kind="mob" busy={false} onCreate={vi.fn()} />);
    click(button('New mob'));
    expect(button('Create mob')).toBeTruthy();
    typeInto(field('Copy from #'), '1210');
    expect(button('Create copy')).toBeTruthy();
    rerender(<NewPrototype kind="mob" busy onCreate={vi.fn()} />);
    expect(button('Creating…').disabled).toBe(true);
  });

  it.each<[string, string, string, { vnum?: number; source?: number }]>([
    ['blank at the next number', '', '', { vnum: undefined, source: undefined }],
    ['at a number, as a copy', '3260', '1210', { vnum: 3260, source: 1210 }],
  ])('creates %s, then closes and clears the form', async (_, number, source, request) => {
    const onCreate = vi.fn(async () => true);
    show(<NewPrototype kind="mob" busy={false} onCreate={onCreate} />);
    click(button('New mob'));
    typeInto(field('Number'), number);
    typeInto(field('Copy from #'), source);
    await act(async () => elementOf<HTMLFormElement>('form').requestSubmit());
    expect(onCreate.mock.calls).toEqual([[request]]);
    expect(buttonNames()).toEqual(['New mob']);
    click(button('New mob'));
    expect([field('Number').value, field('Copy from #').value]).toEqual(['', '']);
  });

  it('keeps the form as it was when nothing was created', async () => {
    show(<NewPrototype kind="mob" busy={false} onCreate={async () => false} />);
    click(button('New mob'));
    typeInto(field('Number'), '3260');
    await act(async () => elementOf<HTMLFormElement>('form').requestSubmit());
    expect(field('Number').value).toBe('3260');
    click(button('Cancel'));
    expect(buttonNames()).toEqual(['New mob']);
  });
});

describe('deleting', () => {
  const check = (patch: Partial<DeleteCheck> = {}): DeleteCheck => ({
    kind: 'mob',
    vnum: 3201,
    name: 'the goblin chieftain',
    uses: { resets: 1, exits: 0, shops: 0, blocked: '' },
    ...patch,
  });

  it('the button says what it deletes', () => {
    const onClick = vi.fn();
    show(<DeleteButton disabled={false} onClick={onClick} />);
    expect(button('Delete…').title).toBe('Delete this from the game, with the zone commands that load it');
    click(button('Delete…'));
    expect(onClick).toHaveBeenCalled();
  });

  it.each<[boolean, string]>([
    [
      true,
      'the goblin chieftain is removed from the local engine at once. You can restore its saved prototype snapshot from revision history. Separate reset and exit cleanup will stay removed.',
    ],
    [
      false,
      'the goblin chieftain is removed from the game and its area file at once. This cannot be undone.',
    ],
  ])(
    'on the engine interface %s, the confirmation says %j and lists what goes with it',
    (directApi, body) => {
      show(
        <DeleteDialog
          check={check()}
          directApi={directApi}
          busy={false}
          onDelete={vi.fn()}
          onClose={vi.fn()}
        />,
      );
      expect(text('[role="alertdialog"] h2')).toBe('Delete mob #3201?');
      expect(text('.modal-body > p')).toBe(body);
      expect(
        Array.from(document.querySelectorAll('.lifecycle-consequences li'), (li) => li.textContent),
      ).toEqual([
        '1 zone command that load it, with what it is given and wears, will be removed.',
        'Every copy of it in the game right now disappears.',
      ]);
    },
  );

  it('deletes only once the number is typed, and says so while it runs', () => {
    const onDelete = vi.fn();
    const { rerender } = show(
      <DeleteDialog
        check={check({ name: ' ' })}
        directApi
        busy={false}
        onDelete={onDelete}
        onClose={vi.fn()}
      />,
    );
    expect(text('.modal-body > p b')).toBe('(unnamed)');
    expect(button('Delete this mob').disabled).toBe(true);
    typeInto(elementOf<HTMLInputElement>('.confirm-typed input'), '320');
    expect(button('Delete this mob').disabled).toBe(true);
    typeInto(elementOf<HTMLInputElement>('.confirm-typed input'), '3201');
    click(button('Delete this mob'));
    expect(onDelete).toHaveBeenCalledTimes(1);
    rerender(<DeleteDialog check={check()} directApi busy onDelete={onDelete} onClose={vi.fn()} />);
    expect(button('Deleting…').disabled).toBe(true);
  });

  it.each<[PrototypeKind, string, string]>([
    ['room', 'The Town Square', 'This room cannot be deleted'],
    ['obj', '', 'This object cannot be deleted'],
  ])('a %s the game will not delete shows why, with one OK', (kind, name, title) => {
    const onClose = vi.fn();
    const blocked = 'The start room cannot be deleted while players log in there.';
    show(
      <DeleteDialog
        check={check({ kind, name, uses: { resets: 0, exits: 0, shops: 0, blocked } })}
        directApi
        busy={false}
        onDelete={vi.fn()}
        onClose={onClose}
      />,
    );
    expect(text('[role="alertdialog"] h2')).toBe(title);
    expect(Array.from(document.querySelectorAll('.modal-body p'), (p) => p.textContent)).toEqual([
      `${name || '(unnamed)'} #3201`,
      blocked,
    ]);
    expect(buttonNames()).toEqual(['OK']);
    expect(document.activeElement).toBe(button('OK'));
    click(button('OK'));
    press('Escape');
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});
