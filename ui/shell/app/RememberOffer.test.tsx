import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { elementOf, renderInPage, type Rendered } from '../../testing/testRender';
import type { RememberOffer as Offer } from './characterLogin';
import { RememberOffer, type RememberOfferProps } from './RememberOffer';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const offer: Offer = {
  name: 'Aldric',
  target: 'telnet',
  passwordShown: false,
  password: '',
  error: '',
  saving: false,
};

function show(change: Partial<Offer>, desktop: boolean) {
  const props: RememberOfferProps = {
    offer: { ...offer, ...change },
    desktop,
    onSaveName: vi.fn(),
    onSavePassword: vi.fn(),
    onPasswordChange: vi.fn(),
    onClose: vi.fn(),
  };
  rendered = renderInPage(<RememberOffer {...props} />);
  return props;
}

const dialog = () => elementOf('[role="dialog"][aria-modal="true"][aria-label="Save character"]');
const button = (name: string) => {
  const found = [...dialog().querySelectorAll('button')].find((candidate) => candidate.textContent === name);
  if (!found) throw new Error(`No button "${name}" in the dialog.`);
  return found;
};
const buttonNames = () => [...dialog().querySelectorAll('button')].map((found) => found.textContent);

describe('RememberOffer', () => {
  it('offers only the name in a browser, and closes on "Not now" and on Escape', () => {
    const props = show({}, false);
    expect(dialog().querySelector('h2')?.textContent).toBe('Remember Aldric?');
    expect(dialog().textContent).toContain(
      'Remember this name in this browser’s character menu? Your password is never saved.',
    );
    expect(elementOf('.remember-note', dialog()).textContent).toBe(
      'Password saving is available in the desktop app only.',
    );
    expect(buttonNames()).toEqual(['Save name', 'Not now']);
    act(() => button('Save name').click());
    expect(props.onSaveName).toHaveBeenCalledTimes(1);
    act(() => button('Not now').click());
    act(() => void dialog().dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true })));
    expect(props.onClose).toHaveBeenCalledTimes(2);
    expect(props.onSavePassword).not.toHaveBeenCalled();
  });

  it('asks for the password again on the desktop and saves it only once it is typed', () => {
    const first = show({}, true);
    expect(dialog().textContent).toContain('secure credential store, not settings or backups.');
    expect(dialog().querySelector('input')).toBeNull();
    act(() => button('Save name and password').click());
    expect(first.onSavePassword).toHaveBeenCalledTimes(1);
    rendered?.unmount();

    const empty = show({ passwordShown: true }, true);
    const field = elementOf<HTMLInputElement>('input[type="password"][aria-label="Password to save"]');
    expect(field.labels?.[0]?.textContent).toBe('Enter the password again to save it');
    expect(button('Save name and password').disabled).toBe(true);
    act(() => void field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true })));
    expect(empty.onSavePassword).not.toHaveBeenCalled();
    const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')?.set;
    act(() => {
      setValue?.call(field, 'great');
      field.dispatchEvent(new Event('input', { bubbles: true }));
    });
    expect(empty.onPasswordChange).toHaveBeenCalledWith('great');
    rendered?.unmount();

    const typed = show({ passwordShown: true, password: 'greatsword' }, true);
    const filled = elementOf<HTMLInputElement>('input[type="password"]');
    expect(button('Save name and password').disabled).toBe(false);
    act(() => void filled.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true })));
    expect(typed.onSavePassword).toHaveBeenCalledTimes(1);
  });

  it('shows a failure as an alert and holds both saves while a password is being saved', () => {
    show(
      { passwordShown: true, password: 'x', saving: true, error: 'The credential store is locked.' },
      true,
    );
    expect(elementOf('[role="alert"]', dialog()).textContent).toBe('The credential store is locked.');
    expect([button('Save name').disabled, button('Save name and password').disabled]).toEqual([true, true]);
    expect(button('Not now').disabled).toBe(false);
  });
});
