import { afterEach, describe, expect, it, vi } from 'vitest';
import { renderInPage, type Rendered } from '../testing/testRender';
import type { MediaSession } from './mediaMixer';
import { useMediaPlayer } from './useMediaPlayer';

/** Every mixer the hook makes, and what it was asked to do, in order. */
const log: string[] = [];
let made = 0;

vi.mock('./mediaMixer', () => ({
  MediaMixer: class {
    readonly id = ++made;
    volume(volume: number) {
      log.push(`${this.id} volume ${volume}`);
    }
    unlock() {
      log.push(`${this.id} unlock`);
    }
    follow(session: { name: string }, kind: string) {
      log.push(`${this.id} follow ${session.name} ${kind}`);
      return () => log.push(`${this.id} end ${session.name} ${kind}`);
    }
    close() {
      log.push(`${this.id} close`);
    }
  },
}));

const session = (name: string) => ({ name }) as unknown as MediaSession;
const aldric = session('Aldric');
const mirelle = session('Mirelle');

function Player(props: { music?: MediaSession; sound?: MediaSession; volume: number }) {
  useMediaPlayer(props.music, props.sound, props.volume);
  return null;
}

let rendered: Rendered | undefined;
afterEach(() => {
  rendered?.unmount();
  log.length = 0;
});

describe('useMediaPlayer', () => {
  it('follows the music and sound sessions on one mixer, again when they change, and closes at the end', () => {
    rendered = renderInPage(<Player music={aldric} sound={aldric} volume={80} />);
    const mixer = made;
    expect(log).toEqual([
      `${mixer} volume 80`,
      `${mixer} follow Aldric music`,
      `${mixer} follow Aldric sound`,
    ]);
    log.length = 0;
    rendered.rerender(<Player music={aldric} sound={mirelle} volume={30} />);
    window.dispatchEvent(new Event('pointerdown'));
    document.body.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true }));
    rendered.unmount();
    rendered = undefined;
    window.dispatchEvent(new Event('pointerdown'));
    expect(log).toEqual([
      // React ends every changed effect before it runs them again.
      `${mixer} end Aldric sound`,
      `${mixer} volume 30`,
      `${mixer} follow Mirelle sound`,
      `${mixer} unlock`,
      `${mixer} unlock`,
      `${mixer} close`,
      `${mixer} end Aldric music`,
      `${mixer} end Mirelle sound`,
    ]);
    expect(made).toBe(mixer);
  });
});
