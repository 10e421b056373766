/** What the main application gives the Build window: the builder sessions and the request it was opened for. */
import type { BuilderSession } from '../../session/builder/builderSession';
import type { PrototypeKind } from '../../session/builder/prototypeRequests';
import type { PrototypeTarget } from '../commands/buildCommands';
import type { StagedProposal } from '../review/reviewPage';
import type { ViewStart } from './buildViews';

/** Runs an action once unsaved work is confirmed away, or at once when there is none. */
export type NavigationGuard = (action: () => void) => void;

/**
 * The view the window starts on comes from `ViewStart`: a help topic, a script, an assembly recipe, or Zone
 * commands of a zone for a room at a line.
 */
export interface BuildWindowProps extends ViewStart {
  /** The sessions whose character is a builder (the application's game sessions). */
  readonly sessions: readonly BuilderSession[];
  /** The display name of each session, by its id. */
  readonly names: ReadonlyMap<string, string>;
  readonly startId?: string;
  readonly target?: PrototypeTarget;
  /** An item suggestion opened from the Review Desk, staged onto the target when it opens. */
  readonly proposal?: StagedProposal;
  readonly initialKind?: PrototypeKind;
  /** Each change brings the window to the front. */
  readonly activation: number;
  /** Receives the window's guard while it is open, and null once it closes. */
  readonly onNavigationGuard: (guard: NavigationGuard | null) => void;
  readonly onClose: () => void;
}
