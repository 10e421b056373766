/**
 * The stage's character area: on a narrow screen its controls; the empty stage, or the grid of character
 * windows that are not in windows of their own, with the screen-reader mode's character selection, the
 * shared command box and the narrow screen's exits. It follows the windows and the pop-outs for itself.
 */
import { memo, useMemo } from 'react';
import { ExitButtons } from '../../character/ExitButtons';
import { SharedCommandBox } from '../../character/SharedCommandBox';
import { useStore } from '../../components/useStore';
import { screenReaderOn } from '../../foundation/prefs';
import { artworkUrl } from '../../map/artwork';
import { CharacterGrid } from './CharacterGrid';
import type { CharacterWindow } from './characterWindows';
import { FramePane } from './FramePane';
import { useNames, useSessions, useWindowList, type MainWindowPart } from './frameReads';
import { NarrowControls } from './NarrowControls';
import type { NarrowView } from './narrowScreen';
import { pickSession, shownWindows } from './shownWindows';

function EmptyStage({ onAdd }: { readonly onAdd: () => void }) {
  const picture = artworkUrl('overworld');
  return (
    <div className="stage-empty">
      {picture && <img className="stage-artwork" src={picture} alt="" />}
      <h2>No characters connected</h2>
      <p>Add up to four. The first one is the master window; the rest are followers.</p>
      <button type="button" className="primary" onClick={onAdd}>
        Add or connect character
      </button>
    </div>
  );
}

/** Screen-reader mode: which character is played, and a button to play each of the others. */
function CharacterSelection(props: {
  readonly windows: readonly CharacterWindow[];
  readonly active: CharacterWindow;
  readonly names: ReadonlyMap<string, string>;
  readonly onPlay: (id: string) => void;
}) {
  const nameOf = (window: CharacterWindow) => props.names.get(window.id) ?? window.id;
  return (
    <section className="character-selection" aria-label="Character selection">
      <p role="status">Playing as {nameOf(props.active)}</p>
      {props.windows.length > 1 &&
        props.windows.map((window) => (
          <button
            key={window.id}
            type="button"
            aria-pressed={window === props.active}
            onClick={() => props.onPlay(window.id)}
          >
            Play as {nameOf(window)}
          </button>
        ))}
    </section>
  );
}

export interface CharacterStageProps extends MainWindowPart {
  /** The narrow screen's view; null where the screen is wide. */
  readonly view: NarrowView | null;
  readonly onView: (view: NarrowView) => void;
  readonly framesPoppedOut: boolean;
  readonly chatPoppedOut: boolean;
}

export const CharacterStage = memo(function CharacterStage(props: CharacterStageProps) {
  const { frame, prefs, layout, view } = props;
  const narrow = view !== null;
  const state = useWindowList(frame);
  const sessions = useSessions(frame);
  const names = useNames(frame);
  const popouts = useStore(frame.popouts, (source) => source.open);
  const screenReader = screenReaderOn(prefs);
  const singleInput = layout.inputMode === 'single' && !screenReader;
  const { inGrid, shown, active, panes } = useMemo(() => {
    const inGrid = state.windows.filter((window) => !popouts.has(`pane:${window.id}`));
    const shown = shownWindows({ ...state, windows: inGrid }, prefs, screenReader);
    const windows = shown.panes.map((pane) => pane.window);
    const active = narrow ? pickSession(windows, state) : undefined;
    const panes = narrow
      ? shown.panes.map((pane) => ({ ...pane, focused: pane.window === active }))
      : shown.panes;
    return { inGrid, shown, active, panes };
  }, [state, popouts, prefs, screenReader, narrow]);
  const openChooser = () => frame.login.openChooser(null);

  return (
    <div className="stage-main">
      {view !== null && state.windows.length > 0 && (
        <NarrowControls
          windows={shown.panes.map((pane) => pane.window)}
          activeId={active?.id ?? null}
          masterId={state.masterId}
          names={names}
          screenReader={screenReader}
          view={view}
          framesPoppedOut={props.framesPoppedOut}
          chatPoppedOut={props.chatPoppedOut}
          onCharacter={(id) => {
            frame.focusCharacter(id);
            props.onView('play');
          }}
          onView={props.onView}
        />
      )}
      {state.windows.length === 0 ? (
        <EmptyStage onAdd={openChooser} />
      ) : shown.count === 0 ? (
        <p className="stage-empty">Every character is in its own window.</p>
      ) : (
        <>
          {screenReader && shown.active && (
            <CharacterSelection
              windows={inGrid}
              active={shown.active}
              names={names}
              onPlay={(id) => frame.focusCharacter(id)}
            />
          )}
          <CharacterGrid
            count={shown.count}
            gridCol={layout.gridCol}
            gridRow={layout.gridRow}
            resizable={!screenReader && !narrow}
            setLayout={props.setLayout}
          >
            {panes.map((pane) => (
              <FramePane
                key={pane.window.id}
                frame={frame}
                tools={props.tools}
                pane={pane}
                slot={state.windows.indexOf(pane.window) + 1}
                names={names}
                masterId={state.masterId}
                prefs={prefs}
                onPrefs={props.setPrefs}
                showInput={!singleInput}
                screenReader={screenReader}
              />
            ))}
          </CharacterGrid>
          {singleInput && (
            <SharedCommandBox
              sessions={sessions}
              names={names}
              focusId={state.focusId}
              onTarget={(id) => frame.focusCharacter(id)}
              registerInput={(element) => frame.commandLines.registerSharedBox(element)}
            />
          )}
          {view === 'play' && active && <ExitButtons session={active.session} />}
        </>
      )}
    </div>
  );
});
