import { act, useState, type ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { elementOf, pretendLayout, renderInPage, type Rendered } from '../testing/testRender';
import { ModalBackdrop } from './ModalBackdrop';
import { modalLayerShown } from './modalLayers';

let rendered: Rendered | undefined;
let takeBackLayout: () => void;
let opener: HTMLButtonElement;

beforeEach(() => {
  takeBackLayout = pretendLayout();
  opener = document.createElement('button');
  opener.textContent = 'Open';
  document.body.append(opener);
  opener.focus();
});

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  takeBackLayout();
  document.body.innerHTML = '';
});

const focused = () => document.activeElement?.getAttribute('data-name') ?? document.activeElement?.className;
const backdrop = () => elementOf<HTMLElement>('.modal-back');

function press(key: string, shiftKey = false) {
  const target = document.activeElement ?? document.body;
  const event = new KeyboardEvent('keydown', { key, shiftKey, bubbles: true, cancelable: true });
  act(() => {
    target.dispatchEvent(event);
  });
  return event;
}

const controls = (
  <div className="modal">
    <button data-name="disabled" disabled>
      Disabled
    </button>
    <input data-name="first" />
    <span data-name="not-focusable">Text</span>
    <div hidden>
      <button data-name="hidden">Hidden</button>
    </div>
    <a data-name="anchor-without-address">Not a link</a>
    <div data-name="tab-stop" tabIndex={0}>
      Panel
    </div>
    <div data-name="programmatic" tabIndex={-1}>
      Panel
    </div>
    <a data-name="last" href="#more">
      More
    </a>
  </div>
);

function show(children: ReactNode = controls, className?: string) {
  rendered = renderInPage(<ModalBackdrop className={className}>{children}</ModalBackdrop>);
}

describe('the modal backdrop', () => {
  it('lies at the end of the page with its classes and takes the focus to the first usable control', () => {
    show(controls, 'confirm-back');
    expect(document.body.lastElementChild).toBe(backdrop());
    expect(backdrop().className).toBe('modal-back confirm-back');
    expect(focused()).toBe('first');
  });

  it('keeps the focus on itself when it holds nothing focusable, also on Tab', () => {
    show(<p>Only text</p>);
    expect(document.activeElement).toBe(backdrop());
    expect(backdrop().tabIndex).toBe(-1);
    expect(press('Tab').defaultPrevented).toBe(true);
    expect(document.activeElement).toBe(backdrop());
  });

  it.each<[string, string, boolean, string, boolean]>([
    ['Tab on the last control goes to the first', 'last', false, 'first', true],
    ['Shift+Tab on the first control goes to the last', 'first', true, 'last', true],
    ['Tab in the middle is left to the platform', 'first', false, 'first', false],
    ['Shift+Tab in the middle is left to the platform', 'tab-stop', true, 'tab-stop', false],
  ])('%s', (_case, from, shiftKey, to, prevented) => {
    show();
    elementOf<HTMLElement>(`[data-name="${from}"]`).focus();
    expect(press('Tab', shiftKey).defaultPrevented).toBe(prevented);
    expect(focused()).toBe(to);
  });

  it.each([
    [false, 'first'],
    [true, 'last'],
  ])('sends Tab (shift %s) from the backdrop itself to the %s control', (shiftKey, to) => {
    show();
    backdrop().focus();
    expect(press('Tab', shiftKey).defaultPrevented).toBe(true);
    expect(focused()).toBe(to);
  });

  it("leaves Tab alone when the caller's own key handler took it", () => {
    rendered = renderInPage(
      <ModalBackdrop onKeyDown={(event) => event.preventDefault()}>
        <button data-name="only">Only</button>
        <button data-name="other">Other</button>
      </ModalBackdrop>,
    );
    elementOf<HTMLElement>('[data-name="other"]').focus();
    press('Tab');
    expect(focused()).toBe('other');
  });

  it('keeps a focus that is already inside when shown', () => {
    rendered = renderInPage(
      <ModalBackdrop>
        <input data-name="first" />
        <button data-name="chosen" autoFocus>
          Chosen
        </button>
      </ModalBackdrop>,
    );
    expect(focused()).toBe('chosen');
  });

  it('gives the focus back to where it was when it goes away', () => {
    show();
    expect(focused()).toBe('first');
    rendered?.unmount();
    rendered = undefined;
    expect(document.activeElement).toBe(opener);
  });

  it('does not take the focus back from an element outside that has it', () => {
    const elsewhere = document.createElement('input');
    document.body.append(elsewhere);
    show();
    elsewhere.focus();
    rendered?.unmount();
    rendered = undefined;
    expect(document.activeElement).toBe(elsewhere);
  });

  it('does not give the focus to an element that left the page', () => {
    show();
    opener.remove();
    rendered?.unmount();
    rendered = undefined;
    expect(document.activeElement).toBe(document.body);
  });

  it('keeps the focus inside when its content changes', () => {
    function Growing() {
      const [more, setMore] = useState(false);
      return (
        <ModalBackdrop>
          <button data-name="first" onClick={() => setMore(true)}>
            More
          </button>
          {more && <button data-name="added">Added</button>}
        </ModalBackdrop>
      );
    }
    rendered = renderInPage(<Growing />);
    act(() => elementOf<HTMLElement>('[data-name="first"]').click());
    elementOf<HTMLElement>('[data-name="added"]').focus();
    press('Tab');
    expect(focused()).toBe('first');
  });

  it('says it is shown from its first commit until the last of the layers goes', () => {
    expect(modalLayerShown()).toBe(false);
    function Layers({ count }: { count: number }) {
      return (
        <>
          {Array.from({ length: count }, (_, index) => (
            <ModalBackdrop key={index}>
              <button>Layer {index}</button>
            </ModalBackdrop>
          ))}
        </>
      );
    }
    rendered = renderInPage(<Layers count={2} />);
    expect(modalLayerShown()).toBe(true);
    rendered.rerender(<Layers count={1} />);
    expect(modalLayerShown()).toBe(true);
    rendered.rerender(<Layers count={0} />);
    expect(modalLayerShown()).toBe(false);
    rendered.rerender(<Layers count={1} />);
    expect(modalLayerShown()).toBe(true);
    rendered.unmount();
    rendered = undefined;
    expect(modalLayerShown()).toBe(false);
  });

  it('is no longer shown once it is taken out of the page without being unmounted', () => {
    show();
    expect(modalLayerShown()).toBe(true);
    const layer = backdrop();
    layer.remove();
    expect(modalLayerShown()).toBe(false);
    // Back in its place, so that React can unmount it after the test.
    document.body.append(layer);
  });
});
