/** What the Build window gives each prototype form: the draft it edits and where the form's links lead. */
import type { BuilderClient } from '../../session/builder/builderClient';
import type { BuilderMeta, PrototypeKind } from '../../session/builder/prototypeRequests';
import type { PrototypeRecord } from '../model/prototypeRecord';

export interface FormProps<Record extends PrototypeRecord> {
  /** The draft; a form only ever hands a changed copy to `onDraft`, nothing is sent before "Save changes". */
  readonly draft: Record;
  readonly onDraft: (next: Record) => void;
  readonly meta: BuilderMeta;
  readonly client: BuilderClient;
  /** Whether the session speaks the engine interface (its limits and locked fields apply). */
  readonly direct: boolean;
  readonly disabled?: boolean;
  /** Opens another prototype in the Build window, through its guard. */
  readonly onOpenPrototype: (kind: PrototypeKind, vnum: number) => void;
  /**
   * Opens Zone commands of a zone at a line, through the Build window's guard. Absent while the window has no
   * Zone commands view: the load panels then show their lines without the buttons that open them.
   */
  readonly onOpenZoneCommand?: (zone: number, line: number) => void;
}
