/**
 * What the toolbar's "Tools" menu holds: the toolbar's own items for small widths, the guide and the tools
 * each kind of character may use, the browser's tips and window buttons, and a note on the window count.
 */
import type { SessionTarget } from '../../session/transportTypes';
import { maxCharacterWindows } from './characterWindows';
import { GameSelect } from './GameSelect';
import { popoutLabel, type PopoutControls } from './popouts';
import type { ToolOpeners } from './Toolbar';

export interface ToolAccess {
  /** Some window's character is a builder. */
  readonly builder: boolean;
  /** Some window is a connected implementor. */
  readonly implementor: boolean;
  /** Some window plays an implementor over the engine interface. */
  readonly deployment: boolean;
}

export interface ToolsMenuGroupsProps {
  readonly desktop: boolean;
  readonly windowCount: number;
  readonly target: SessionTarget;
  readonly onTarget: (target: SessionTarget) => void;
  readonly tools: ToolOpeners;
  readonly access: ToolAccess;
  /** The guide panel or pop-out is open. */
  readonly guideOpen: boolean;
  /** In a browser, the address of the deployment console for a new tab. */
  readonly deploymentUrl: string;
  readonly autoInspect: boolean;
  readonly onAutoInspect: (on: boolean) => void;
  readonly popouts: PopoutControls;
  /** Character names by window id, for the buttons of character pop-outs. */
  readonly names: ReadonlyMap<string, string>;
  /** Shows the hidden side panel; absent while it shows or has its own window. */
  readonly onShowFrames?: () => void;
  /** Shows the hidden docked chat; absent while it shows or has its own window. */
  readonly onShowChat?: () => void;
}

/** The tips a browser player needs that the desktop app makes unnecessary. */
function BrowserTips() {
  return (
    <details className="browser-tips">
      <summary>Browser tips</summary>
      <p>Keep this game tab open: reloading or closing it disconnects your characters.</p>
      <p>Browsers may pause tabs in the background, and combat automation with them.</p>
      <p>Passwords are typed at each login and never saved by the web client.</p>
    </details>
  );
}

export function ToolsMenuGroups(props: ToolsMenuGroupsProps) {
  const { desktop, tools, access, popouts, windowCount } = props;
  return (
    <>
      <div className="tools-group tools-small-only" role="group" aria-label="Toolbar items">
        <label className="tools-field">
          New connections <GameSelect desktop={desktop} target={props.target} onTarget={props.onTarget} />
        </label>
        <button type="button" disabled={!tools.map} onClick={tools.map}>
          Map
        </button>
        <button type="button" disabled={!tools.library} onClick={tools.library}>
          Library
        </button>
      </div>
      <div className="tools-group" role="group" aria-label="Tools">
        <button type="button" aria-pressed={props.guideOpen} disabled={!tools.guide} onClick={tools.guide}>
          Guide
        </button>
        {access.deployment &&
          (desktop ? (
            <button type="button" disabled={!tools.deployment} onClick={tools.deployment}>
              Server deployment
            </button>
          ) : (
            <a className="btn" href={props.deploymentUrl} target="_blank" rel="noopener">
              Server deployment
            </a>
          ))}
        {access.implementor && (
          <>
            <button type="button" disabled={!tools['review-desk']} onClick={tools['review-desk']}>
              Review Desk
            </button>
            <button type="button" disabled={!tools['loot-history']} onClick={tools['loot-history']}>
              Loot history
            </button>
            <button type="button" disabled={!tools['test-companions']} onClick={tools['test-companions']}>
              Test companions
            </button>
          </>
        )}
        {access.builder && (
          <button type="button" disabled={!tools.build} onClick={tools.build}>
            Build
          </button>
        )}
        <label
          className="check"
          title="Hover an item in the game text to see its stats and compare it with what you wear"
        >
          <input
            type="checkbox"
            checked={props.autoInspect}
            onChange={(event) => props.onAutoInspect(event.target.checked)}
          />
          Auto-inspect
        </label>
      </div>
      <div className="tools-group" role="group" aria-label="Windows">
        {!desktop && <BrowserTips />}
        {[...popouts.open].map((key) => {
          const label = popoutLabel(key, props.names);
          return (
            <button
              key={key}
              type="button"
              title={`Bring the ${label} window to the front`}
              disabled={!popouts.raise}
              onClick={() => popouts.raise?.(key)}
            >
              {label} window
            </button>
          );
        })}
        {props.onShowFrames && (
          <button type="button" onClick={props.onShowFrames}>
            Show frames
          </button>
        )}
        {props.onShowChat && (
          <button type="button" onClick={props.onShowChat}>
            Show chat
          </button>
        )}
      </div>
      <p className="tools-note">
        {windowCount} of {maxCharacterWindows} character windows
        {windowCount >= maxCharacterWindows && ' · three is the comfortable limit'}
      </p>
    </>
  );
}
