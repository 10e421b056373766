import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { elementOf, pretendLayout, renderInPage, typeInto, type Rendered } from '../testing/testRender';
import { ConfirmDialog, type ConfirmDialogProps } from './ConfirmDialog';

let rendered: Rendered | undefined;
let takeBackLayout: () => void;
const onYes = vi.fn();
const onNo = vi.fn();

beforeEach(() => {
  takeBackLayout = pretendLayout();
  onYes.mockClear();
  onNo.mockClear();
});

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  takeBackLayout();
});

function show(props: Partial<ConfirmDialogProps> = {}) {
  rendered = renderInPage(
    <ConfirmDialog title="Delete profile" yes="Delete" onYes={onYes} onNo={onNo} {...props}>
      <p>The profile and its triggers are removed.</p>
    </ConfirmDialog>,
  );
}

const dialog = () => elementOf<HTMLElement>('[role="alertdialog"]');
function button(name: string): HTMLButtonElement {
  const found = Array.from(document.querySelectorAll('button')).find((each) => each.textContent === name);
  if (!found) throw new Error(`There is no button ${name}.`);
  return found;
}
const field = () => elementOf<HTMLInputElement>('.confirm-typed input');

const type = (text: string) => typeInto(field(), text);

function key(target: Element, name: string) {
  act(() => {
    target.dispatchEvent(new KeyboardEvent('keydown', { key: name, bubbles: true, cancelable: true }));
  });
}

describe('a confirmation', () => {
  it('is a labelled modal alert on the confirmation layer, with the decline button focused', () => {
    show();
    expect(dialog().getAttribute('aria-modal')).toBe('true');
    expect(document.getElementById(dialog().getAttribute('aria-labelledby') ?? '')?.textContent).toBe(
      'Delete profile',
    );
    expect(dialog().parentElement?.className).toBe('modal-back confirm-back');
    expect(dialog().textContent).toContain('The profile and its triggers are removed.');
    expect(document.activeElement).toBe(button('Cancel'));
    expect(button('Delete').className).toBe('primary');
  });

  it('names its buttons as asked and shows a dangerous action as a warning', () => {
    show({ no: 'Keep it', danger: true });
    expect(button('Delete').className).toBe('danger');
    act(() => button('Keep it').click());
    act(() => button('Delete').click());
    expect([onNo.mock.calls.length, onYes.mock.calls.length]).toEqual([1, 1]);
  });

  it('declines on Escape and on a press on the backdrop, not on a press inside', () => {
    show();
    key(button('Delete'), 'Escape');
    expect(onNo).toHaveBeenCalledTimes(1);
    act(() => {
      dialog().dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
    });
    expect(onNo).toHaveBeenCalledTimes(1);
    act(() => {
      elementOf('.confirm-back').dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
    });
    expect(onNo).toHaveBeenCalledTimes(2);
    expect(onYes).not.toHaveBeenCalled();
  });

  it('cannot be confirmed while busy', () => {
    show({ busy: true });
    expect(button('Delete').disabled).toBe(true);
  });
});

describe('a confirmation that asks for a word', () => {
  it('asks for it in words, with the field focused, labelled and without spell checking', () => {
    show({ typed: 'delete' });
    expect(dialog().querySelector('.confirm-typed p')?.innerHTML).toBe('Type <b>delete</b> to confirm');
    expect(document.activeElement).toBe(field());
    expect(field().getAttribute('aria-label')).toBe('Type delete to confirm');
    expect(field().getAttribute('spellcheck')).toBe('false');
  });

  it.each([
    ['nothing', '', false],
    ['the word capitalised', 'Delete', false],
    ['part of the word', 'delet', false],
    ['the word twice', 'delete delete', false],
    ['the word', 'delete', true],
    ['the word with spaces around it', '  delete ', true],
  ])('with %s in the field is allowed: %s', (_case, text, allowed) => {
    show({ typed: 'delete' });
    type(text);
    expect(button('Delete').disabled).toBe(!allowed);
    key(field(), 'Enter');
    expect(onYes).toHaveBeenCalledTimes(allowed ? 1 : 0);
  });

  it('is not confirmed by Enter while busy', () => {
    show({ typed: 'delete', busy: true });
    type('delete');
    key(field(), 'Enter');
    expect(onYes).not.toHaveBeenCalled();
  });
});
