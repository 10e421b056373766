/**
 * The root of every pop-out but the deployment console: it mirrors the main window, keeps its own
 * geometry, text size and stay-on-top state, tells the main window when it goes, and shows its kind.
 */
import './popouts.css';
import { useEffect, useState, type ReactNode } from 'react';
import { isDesktop } from '../../host';
import { GuidePopout } from './GuidePopout';
import { ChatPanel } from '../../panels/ChatPanel';
import { MapPopout, RoomMapPopout } from './MapPopouts';
import { onPrefsChange } from '../../character/prefsHooks';
import type { PopoutKind } from '../popoutKind';
import type { MainWindowMirror } from '../hub/mainWindowMirror';
import { onStoredKeyChange, writeStoredJson } from '../../foundation/storage';
import { storageKeys, type PopoutSizeKind } from '../../foundation/storageKeys';
import { useSessionNames } from '../useSessionNames';
import { CharacterPopout } from './CharacterPopout';
import { FramesPopout } from './FramesPopout';
import { closeCurrentWindow, popoutOnTop, setAlwaysOnTop } from './openPopout';
import { trackPopoutGeometry } from './popoutGeometry';
import { useMainWindowMirror } from './popoutMirror';
import { usePopoutTextSize } from './popoutTextSize';

export type PopoutRootKind = Exclude<PopoutKind, 'operations'>;

/** The document title of a pop-out of each fixed kind. */
export const popoutTitles: Readonly<Record<Exclude<PopoutRootKind, `pane:${string}`>, string>> = {
  chat: 'Chat',
  frames: 'Party and enemies',
  'room-map': 'Room map',
  map: 'Map',
  guide: 'Guide',
};

export const waitingText = 'Waiting for the main window…';

const sizeKind = (kind: PopoutRootKind): PopoutSizeKind =>
  (kind.startsWith('pane:') ? 'pane' : kind) as PopoutSizeKind;

/** Keeps the window above others as its kind's setting says, now and whenever the setting changes. */
function useStayOnTop(kind: PopoutRootKind): void {
  useEffect(() => {
    const apply = () => void setAlwaysOnTop(popoutOnTop(kind));
    apply();
    return kind === 'room-map' ? onStoredKeyChange(storageKeys.roomMapPinned, apply) : onPrefsChange(apply);
  }, [kind]);
}

/** The room map's own switch for staying on top, written for the next room-map pop-out too. */
function PinnedSwitch() {
  const [pinned, setPinned] = useState(() => popoutOnTop('room-map'));
  return (
    <label className="popout-switch">
      <input
        type="checkbox"
        checked={pinned}
        onChange={(event) => {
          const on = event.target.checked;
          setPinned(on);
          writeStoredJson(storageKeys.roomMapPinned, on);
          void setAlwaysOnTop(on);
        }}
      />
      Always on top
    </label>
  );
}

const close = () => void closeCurrentWindow().catch(() => undefined);

/** A pop-out whose view comes with the subsystem that owns it: its frame, its header and its own tools. */
function PopoutFrame({
  title,
  tools,
  children,
}: {
  readonly title: string;
  readonly tools?: ReactNode;
  readonly children?: ReactNode;
}) {
  return (
    <main className="popout">
      <header className="popout-head">
        <h1>{title}</h1>
        {tools}
      </header>
      {children}
    </main>
  );
}

/** The chat over the mirror's copy of the log, speaking through the main window as any character. */
function ChatPopout({ mirror }: { readonly mirror: MainWindowMirror }) {
  const sessions = [...mirror.sessions.values()];
  const names = useSessionNames(sessions);
  return (
    <PopoutFrame title={popoutTitles.chat}>
      <ChatPanel
        log={mirror.chat}
        sessions={sessions}
        masterId={mirror.state?.masterId ?? null}
        names={names}
        fill
        onHide={() => {
          mirror.tell({ t: 'hide-chat' });
          close();
        }}
      />
    </PopoutFrame>
  );
}

export function PopoutRoot({ kind }: { readonly kind: PopoutRootKind }) {
  const mirror = useMainWindowMirror();
  usePopoutTextSize(sizeKind(kind));
  useStayOnTop(kind);
  useEffect(() => {
    const tellClosed = () => mirror.tell({ t: 'closed', key: kind });
    window.addEventListener('pagehide', tellClosed);
    return () => window.removeEventListener('pagehide', tellClosed);
  }, [mirror, kind]);
  useEffect(() => {
    let stop: (() => void) | undefined;
    let ended = false;
    void trackPopoutGeometry(kind)
      .then((stopTracking) => (ended ? stopTracking() : (stop = stopTracking)))
      .catch(() => undefined);
    return () => {
      ended = true;
      stop?.();
    };
  }, [kind]);
  const fixedTitle = kind.startsWith('pane:') ? undefined : popoutTitles[kind as keyof typeof popoutTitles];
  // A character pop-out names its character once the main window has said who it is.
  useEffect(() => {
    document.title = `${fixedTitle ?? 'Character'} · Varnholt`;
  }, [fixedTitle]);

  if (!mirror.state) {
    return (
      <main className="popout-empty">
        <p>{waitingText}</p>
      </main>
    );
  }
  switch (kind) {
    case 'chat':
      return <ChatPopout mirror={mirror} />;
    case 'room-map':
      return (
        <PopoutFrame
          title="Room map"
          tools={
            isDesktop && (
              <>
                <PinnedSwitch />
                <button type="button" onClick={close}>
                  Dock
                </button>
              </>
            )
          }
        >
          <RoomMapPopout mirror={mirror} />
        </PopoutFrame>
      );
    case 'map':
      return <MapPopout mirror={mirror} onClose={close} />;
    case 'frames':
      return (
        <PopoutFrame title={popoutTitles.frames}>
          <FramesPopout mirror={mirror} />
        </PopoutFrame>
      );
    case 'guide':
      return <GuidePopout mirror={mirror} onClose={close} />;
    default:
      return <CharacterPopout mirror={mirror} id={kind.slice('pane:'.length)} />;
  }
}
