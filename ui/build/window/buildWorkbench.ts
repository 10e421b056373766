/**
 * The Build window's state outside React: the chosen session and its `BuilderClient`, the zones, the list,
 * the open prototype with its draft, and the guard in front of everything that would drop a draft.
 *
 * One client serves one connection and character; a change of either replaces it, and every answer a
 * request brings back is dropped when the client that asked is gone or the window has since opened
 * something else (the load counter has moved on). A new client never drops a draft: the draft stays and
 * its saved values are read again.
 */
import { Listeners } from '../../common/listeners';
import type { BuilderClient } from '../../session/builder/builderClient';
import type { BuilderSession } from '../../session/builder/builderSession';
import { canTravel, travelTo } from '../../session/builder/builderTravel';
import {
  listRows,
  specCatalog,
  zones,
  type BuilderMeta,
  type SpecCatalog,
} from '../../session/builder/prototypeRequests';
import type { PrototypeTarget } from '../commands/buildCommands';
import type { CopyMode } from '../lifecycle/copyPrototype';
import { createPrototype, type CreateRequest } from '../lifecycle/createPrototype';
import { checkDelete, deletePrototype, type DeleteCheck } from '../lifecycle/deletePrototype';
import type { CreateChoice } from '../lifecycle/NewPrototype';
import { readPrototype } from '../lifecycle/prototypeReads';
import { restoreRevision, RevisionHistory } from '../lifecycle/revisionHistory';
import type { HistoryView, PrototypeRef } from '../lifecycle/revisionRules';
import { stageCopy } from '../lifecycle/stageCopy';
import type { PrototypeKind, PrototypeRecord, RevisionEntry } from '../model/prototypeRecord';
import { errorText } from '../model/saveSteps';
import { saveWindowDraft } from '../model/windowSave';
import { PROPOSAL_STAGED, stageDeskProposal } from '../review/gear/stageProposal';
import type { StagedProposal } from '../review/reviewPage';
import { statusName } from '../../session/sessionData';
import { zoneRowOf, type ZoneRow } from '../zones/zoneRow';
import { initialView, isKindTab, WORLD, type BuildTab, type BuildView, type ViewStart } from './buildViews';
import type { ScriptRequest } from '../scripts/ScriptsTab';
import {
  cannotEditResetZone,
  cannotEditZone,
  DRAFT_WITHOUT_PERMISSION,
  isMissingPrototype,
  OUTSIDE_BUILD_ZONES,
  RECONNECT_REFRESHED,
  RECONNECT_REFRESHING,
  refreshFailed,
} from './buildWindowTexts';
import { parseListRows, type ListRow } from './prototypeList';
import {
  discardedViews,
  editsFingerprint,
  guardDecision,
  type OpenPrototype,
  type ViewWork,
  type ViewWorks,
} from './unsavedWork';
import { SessionClient } from './sessionClient';
import { ALL_ZONES, parseZones, zoneHolding, zoneToShow, type BuildZone } from './zoneChoice';

/** A prototype the window was sent to that is not there yet: created only once the builder says so. */
export interface CreateOffer {
  readonly kind: PrototypeKind;
  readonly vnum: number;
  readonly zone: number;
  /** The game's answer to the read. */
  readonly message: string;
}

/** The special-procedure catalogue the forms offer, or why it could not be read. */
export interface ProcedureCatalogue {
  readonly catalog?: SpecCatalog;
  readonly error: string;
}

/** The engine's reasons a save was refused, with the edits they were given for. */
export interface Validation {
  readonly errors: readonly string[];
  readonly fingerprint: string;
}

export interface WorkbenchState {
  readonly sessionId: string | undefined;
  /** The chosen session's client; null while it is not connected with a character. */
  readonly client: BuilderClient | null;
  /** The zones the character may build in; null while the game is asked. */
  readonly zones: readonly BuildZone[] | null;
  /** The same zones' settings as the game's zone overview sent them, where they are complete. */
  readonly zoneRows: readonly ZoneRow[];
  readonly meta: BuilderMeta | null;
  /** The character's room, when the game told it. */
  readonly here: number | null;
  /** The zone shown, `ALL_ZONES` for all of them; null before the zones are known. */
  readonly zone: number | null;
  readonly kind: PrototypeKind;
  /** The list of the zone's prototypes of the kind; null while it is read. */
  readonly rows: readonly ListRow[] | null;
  readonly open: OpenPrototype | null;
  /** The edits a save of the open draft would send, as one text; empty when it has none. */
  readonly fingerprint: string;
  readonly validation: Validation | null;
  readonly status: string;
  /** A save, load or lifecycle action runs: the window takes nothing else. */
  readonly busy: boolean;
  /** What the views the window hosts report of their own drafts and requests. */
  readonly views: ViewWorks;
  /** The view open beside or in place of the world view's list and form. */
  readonly view: BuildView;
  /** The Rooms list shows the zone map instead of rows. */
  readonly worldMap: boolean;
  /** A Forge view takes the place of the world view. */
  readonly forge: boolean;
  /**
   * The action waiting for the builder to discard unsaved work; `dropsDraft` when it replaces the open
   * prototype's draft, not just a view's.
   */
  readonly leaving: { readonly action: () => void; readonly dropsDraft: boolean } | null;
  readonly offer: CreateOffer | null;
  readonly copying: { readonly mode: CopyMode; readonly message: string } | null;
  readonly deleteCheck: DeleteCheck | null;
  /** The prototype deleted last, whose history can still be reviewed. */
  readonly lastDeleted: PrototypeRef | undefined;
  readonly catalogue: ProcedureCatalogue;
}

/** What the window was opened for. */
export interface WorkbenchRequest extends ViewStart {
  readonly startId?: string;
  readonly target?: PrototypeTarget;
  readonly proposal?: StagedProposal;
  readonly initialKind?: PrototypeKind;
}

const opened = (record: PrototypeRecord): OpenPrototype => ({ saved: record, draft: record, staged: null });

const zoneRows = (rows: readonly unknown[]): ZoneRow[] =>
  rows.flatMap((row) => {
    const read = zoneRowOf(row);
    return read ? [read] : [];
  });

const samePrototype = (a: PrototypeRef, b: PrototypeRef) => a.kind === b.kind && a.vnum === b.vnum;

/** The names under which the hosted views report their work: each view, and the Forge view. */
export type ReportingView = 'help' | 'scripts' | 'assemblies' | 'zones' | 'zoneCommands' | 'forge';

export class BuildWorkbench {
  private snapshot: WorkbenchState;
  private readonly listeners = new Listeners<[]>();
  /** Moves on whenever the window opens something else or gets a new client. */
  private loads = 0;
  private listLoads = 0;
  readonly history = new RevisionHistory(() => this.loads);
  private readonly clients: SessionClient;
  /** The lower-cased name of the character the last client served. */
  private character: string | undefined;
  private target: PrototypeTarget | undefined;
  /** The suggestion to stage onto the target once it is read. */
  private proposal: StagedProposal | undefined;
  /** The zone a Zone commands request asked for, until the zones are first known. */
  private requestedZone: number | undefined;
  /** Each request to the Scripts view gets its own id, so that the view acts on it once. */
  private scriptRequests = 1;

  constructor(request: WorkbenchRequest) {
    this.clients = new SessionClient(request.startId, (client) => this.connect(client));
    this.target = request.target;
    this.proposal = request.proposal;
    this.requestedZone = request.zoneCommands?.zone ?? undefined;
    this.snapshot = {
      sessionId: request.startId,
      client: null,
      zones: null,
      zoneRows: [],
      meta: null,
      here: null,
      zone: null,
      kind: request.initialKind ?? request.target?.kind ?? 'room',
      rows: null,
      open: null,
      fingerprint: '',
      validation: null,
      status: '',
      busy: false,
      views: new Map(),
      view: initialView(request),
      worldMap: false,
      forge: false,
      leaving: null,
      offer: null,
      copying: null,
      deleteCheck: null,
      lastDeleted: undefined,
      catalogue: { error: '' },
    };
  }

  get state(): WorkbenchState {
    return this.snapshot;
  }

  onChange(listener: () => void): () => void {
    return this.listeners.add(listener);
  }

  private update(patch: Partial<WorkbenchState>): void {
    const next = { ...this.snapshot, ...patch };
    const fingerprint =
      'open' in patch || 'meta' in patch ? editsFingerprint(next.open, next.meta) : next.fingerprint;
    this.snapshot = { ...next, fingerprint };
    this.listeners.emit();
  }

  /** The chosen session: the one chosen while it is offered, else the first. */
  get session(): BuilderSession | undefined {
    return this.clients.session;
  }

  /** The builder sessions the application offers now. */
  setSessions(sessions: readonly BuilderSession[]): void {
    this.clients.setSessions(sessions);
  }

  /** Starts following the chosen session; gives the function that stops it and disposes of the client. */
  start(): () => void {
    return this.clients.start();
  }

  /** Takes a new client (or none): clears what belonged to the old one and asks the game again. */
  private connect(client: BuilderClient | null): void {
    this.loads += 1;
    this.listLoads += 1;
    // The draft stays whoever logs in; only its own character hears that it is kept while the game answers.
    const character = client ? statusName(client.session.data)?.toLowerCase() : undefined;
    const sameCharacter = character !== undefined && character === this.character;
    if (character !== undefined) this.character = character;
    const kept = this.snapshot.open;
    // The views keep their drafts and flags: they stay guarded until the builder discards them.
    this.update({
      client,
      busy: false,
      validation: null,
      deleteCheck: null,
      leaving: null,
      offer: null,
      copying: null,
      ...(client && { zones: null, rows: null }),
      ...(kept && sameCharacter && { status: RECONNECT_REFRESHING }),
    });
    if (client) void this.readZones(client);
  }

  private isClient(client: BuilderClient): boolean {
    return client === this.snapshot.client;
  }

  /** True while an answer to `client` asked at `load` still belongs to the window. */
  private isCurrent(client: BuilderClient, load: number): boolean {
    return this.isClient(client) && load === this.loads;
  }

  private async readZones(client: BuilderClient): Promise<void> {
    const load = this.loads;
    let answer: Awaited<ReturnType<typeof zones>>;
    try {
      answer = await zones(client);
    } catch (error) {
      if (this.isCurrent(client, load)) this.update({ zones: [], status: errorText(error) });
      return;
    }
    if (!this.isCurrent(client, load)) return;
    // Asked once the zones are known, so that a client replaced straight away never starts a read whose
    // failure the per-session catalogue cache would hand on to the next client.
    specCatalog(client).then(
      (catalog) => this.isClient(client) && this.update({ catalogue: { catalog, error: '' } }),
      (error: unknown) => this.isClient(client) && this.update({ catalogue: { error: errorText(error) } }),
    );
    const list = parseZones(answer.zones);
    const here = typeof answer.here === 'number' ? answer.here : null;
    const target = this.target?.who === client.session.id ? this.target : undefined;
    const zone = zoneToShow(this.snapshot.zone, list, target?.vnum, this.requestedZone, here);
    this.requestedZone = undefined;
    this.update({ zones: list, zoneRows: zoneRows(answer.zones), meta: answer.meta, here, zone });
    this.loadList();
    const kept = this.snapshot.open;
    if (kept) await this.refreshSaved(client, list, kept.saved);
    else if (target) {
      this.target = undefined;
      await this.openTarget(client, list, target);
    }
  }

  /** After a reconnect: the draft stays, and its saved values are read again where the character may. */
  private async refreshSaved(client: BuilderClient, list: readonly BuildZone[], saved: PrototypeRecord) {
    if (!zoneHolding(list, saved.vnum)) {
      this.update({ status: DRAFT_WITHOUT_PERMISSION });
      return;
    }
    const load = this.loads;
    try {
      const record = await readPrototype(client, saved.kind, saved.vnum);
      const now = this.snapshot.open;
      if (!this.isCurrent(client, load) || !now || !samePrototype(now.saved, record)) return;
      // A draft without edits follows the saved values; one with edits stays as the builder left it.
      const open = this.snapshot.fingerprint === '' ? opened(record) : { ...now, saved: record };
      this.update({ open, status: RECONNECT_REFRESHED });
    } catch (error) {
      if (this.isCurrent(client, load)) this.update({ status: refreshFailed(errorText(error)) });
    }
  }

  /** Opens the prototype the window was sent to; one that is not there yet is offered for creating. */
  private async openTarget(client: BuilderClient, list: readonly BuildZone[], target: PrototypeRef) {
    const holder = zoneHolding(list, target.vnum);
    if (!holder) {
      this.update({ status: OUTSIDE_BUILD_ZONES });
      return;
    }
    const load = ++this.loads;
    this.update({ kind: target.kind, zone: holder.vnum });
    this.loadList();
    try {
      const record = await readPrototype(client, target.kind, target.vnum);
      if (this.isCurrent(client, load)) this.openWithProposal(record);
    } catch (error) {
      if (!this.isCurrent(client, load)) return;
      const message = errorText(error);
      if (isMissingPrototype(message))
        this.update({ offer: { kind: target.kind, vnum: target.vnum, zone: holder.vnum, message } });
      else this.update({ status: message });
    }
  }

  /**
   * Opens the record read for the target, with the Review Desk's suggestion staged as an unsaved draft when
   * the window was sent one; a suggestion that no longer fits the item leaves the saved values open.
   */
  private openWithProposal(record: PrototypeRecord): void {
    const proposal = this.proposal;
    this.proposal = undefined;
    const meta = this.snapshot.meta;
    if (!proposal || !meta) {
      this.update({ open: opened(record) });
      return;
    }
    const result = stageDeskProposal(record, proposal, meta);
    this.update(
      result.ok
        ? { open: { ...opened(record), draft: result.draft, proposal }, status: PROPOSAL_STAGED }
        : { open: opened(record), status: result.message },
    );
  }

  /** Reads the list of the zone and kind shown. */
  private loadList(): void {
    const { client, zone, kind } = this.snapshot;
    const load = ++this.listLoads;
    this.update({ rows: null });
    if (!client || zone === null) return;
    listRows(client, kind, zone).then(
      (rows) => load === this.listLoads && this.update({ rows: parseListRows(rows) }),
      (error: unknown) => load === this.listLoads && this.update({ rows: [], status: errorText(error) }),
    );
  }

  /**
   * Runs `action` once unsaved work is confirmed away, or at once when there is none; does nothing while
   * the window or one of its views is busy.
   */
  readonly guard = (action: () => void): void => this.guarded(action, true);

  /**
   * The guard for a way that may keep the open draft (`dropsDraft` false): only the views' unsaved work is
   * then asked about, and the draft stays as it is.
   */
  private guarded(action: () => void, dropsDraft: boolean): void {
    const { busy, fingerprint, views } = this.snapshot;
    const decision = guardDecision({ busy, draftHasEdits: dropsDraft && fingerprint !== '', views });
    if (decision === 'go') action();
    else if (decision === 'ask') this.update({ leaving: { action, dropsDraft } });
  }

  /** The builder confirmed: the draft goes back to its saved values, the views' drafts go, the action runs. */
  discardAndContinue(): void {
    const { leaving, open, views } = this.snapshot;
    if (!leaving) return;
    this.update({
      leaving: null,
      ...(leaving.dropsDraft && { open: open && opened(open.saved), validation: null }),
      views: discardedViews(views),
    });
    leaving.action();
  }

  keepEditing(): void {
    this.update({ leaving: null });
  }

  private closePrototype(): void {
    this.loads += 1;
    this.history.close();
    this.update({ open: null, validation: null, status: '' });
  }

  chooseSession(id: string): void {
    this.guard(() => {
      this.closePrototype();
      this.update({ sessionId: id, zone: null, zones: null, rows: null, here: null, lastDeleted: undefined });
      this.clients.choose(id);
    });
  }

  /** Another zone; open Zone commands follow it to the whole new zone, and close for "All zones". */
  chooseZone(zone: number): void {
    this.guard(() => {
      this.closePrototype();
      const { view } = this.snapshot;
      if (view.name === 'zoneCommands')
        this.show(zone === ALL_ZONES ? WORLD : { name: 'zoneCommands', room: null });
      this.update({ zone });
      this.loadList();
    });
  }

  /** A list row: opens that prototype of the kind shown. */
  openRow(vnum: number): void {
    const { open, kind } = this.snapshot;
    if (open && samePrototype(open.saved, { kind, vnum })) return;
    this.guard(() => void this.openPrototype(kind, vnum));
  }

  /**
   * Opens a view, closing the one open (and a Forge view). The views that report unsaved work of their own
   * lose it only through the guard; a view's flags go with it.
   */
  private show(view: BuildView, patch: Partial<WorkbenchState> = {}): void {
    const forge = patch.forge ?? (view.name === 'world' && this.snapshot.forge);
    const views = new Map(
      [...this.snapshot.views].filter(([name]) => name === view.name || (forge && name === 'forge')),
    );
    const worldMap = this.snapshot.worldMap && (view.name === 'world' || view.name === 'zoneCommands');
    this.update({ view, views, worldMap, forge, ...patch });
  }

  /**
   * A tab: a kind's list, or a view in place of the open one. Zone commands open at once (the draft stays in
   * the window beside them); returning to the kind shown leaves the draft as it is; everything else may drop
   * unsaved work and asks first.
   */
  openTab(tab: BuildTab): void {
    const { view, kind, zone } = this.snapshot;
    if (tab === 'zoneCommands') {
      if (zone !== null && zone !== ALL_ZONES && view.name !== 'zoneCommands')
        this.show({ name: 'zoneCommands', room: null });
      return;
    }
    if (isKindTab(tab)) {
      if (tab !== kind) this.guard(() => this.showKind(tab));
      else if (view.name !== 'world') this.guarded(() => this.show(WORLD), false);
      return;
    }
    if (view.name === tab) return;
    this.guard(() => {
      if (tab === 'scripts') this.show({ name: 'scripts', request: null });
      else if (tab === 'assemblies') this.show({ name: 'assemblies', recipe: null });
      else if (tab === 'help') this.show({ name: 'help', topic: '' });
      else this.show({ name: 'zones' });
    });
  }

  /** The world view on another kind's list; the caller has passed the guard. */
  private showKind(kind: PrototypeKind): void {
    this.show(WORLD);
    if (kind === this.snapshot.kind) return;
    this.closePrototype();
    this.update({ kind, ...(kind !== 'room' && { worldMap: false }) });
    this.loadList();
  }

  /** The Rooms list's switch between the rows and the zone map. */
  toggleWorldMap(): void {
    if (this.snapshot.kind === 'room') this.update({ worldMap: !this.snapshot.worldMap });
  }

  /** The Forge button: a Forge view in place of the world, or back. */
  toggleForge(): void {
    this.guard(() => this.show(WORLD, { forge: !this.snapshot.forge, worldMap: false }));
  }

  /** Zone commands of the chosen zone for a room (null for the whole zone); the draft stays in the window. */
  openZoneCommands(room: number | null, line?: number): void {
    const { zone } = this.snapshot;
    if (zone === null || zone === ALL_ZONES) return;
    this.show({ name: 'zoneCommands', room, ...(line !== undefined && { line }) });
  }

  /** "This room's zone commands" pressed again while they are shown: back to the form. */
  closeZoneCommands(): void {
    if (this.snapshot.view.name === 'zoneCommands') this.show(WORLD);
  }

  /** A link out of a form to a line of a zone's commands: that zone, at that line, through the guard. */
  openResetLine(zone: number, line: number): void {
    if (!this.snapshot.zones?.some((each) => each.vnum === zone))
      this.update({ status: cannotEditResetZone });
    else this.zoneCommandsOf(zone, line);
  }

  /** A zone opened from the zones table: that zone, and its commands. */
  openZoneFromTable(zone: number): void {
    this.zoneCommandsOf(zone);
  }

  /** Zone commands of a whole zone; another zone than the one shown closes the open prototype, so it asks. */
  private zoneCommandsOf(zone: number, line?: number): void {
    const otherZone = zone !== this.snapshot.zone;
    this.guarded(() => {
      if (otherZone) {
        this.closePrototype();
        this.update({ zone });
        this.loadList();
      }
      this.show({ name: 'zoneCommands', room: null, ...(line !== undefined && { line }) });
    }, otherZone);
  }

  /** The zones table read the zones again: they replace the window's list. */
  replaceZones(rows: readonly unknown[]): void {
    this.update({ zones: parseZones(rows), zoneRows: zoneRows(rows) });
  }

  /** The Scripts view, asked to open a script or to start one for a prototype; through the guard. */
  openScripts(
    request: { readonly vnum: number } | { readonly host: PrototypeKind; readonly target: number },
  ): void {
    const asked: ScriptRequest = { id: ++this.scriptRequests, ...request };
    this.guard(() => this.show({ name: 'scripts', request: asked }));
  }

  /** What a hosted view reports of its own draft and requests; a view that is not open has nothing to report. */
  reportView(name: ReportingView, work: Partial<ViewWork>): void {
    const { view, forge, views } = this.snapshot;
    if (name === 'forge' ? !forge || view.name !== 'world' : view.name !== name) return;
    const now = views.get(name) ?? { dirty: false, busy: false };
    const next = { ...now, ...work };
    if (next.dirty === now.dirty && next.busy === now.busy && views.has(name)) return;
    this.update({ views: new Map(views).set(name, next) });
  }

  /** Opens the room the character stands in, in its zone. */
  editHere(): void {
    const { here } = this.snapshot;
    if (here !== null) this.openLinked('room', here);
  }

  /**
   * A link to a prototype (from a form, Zone commands, the zone map or the Scripts view): opens it in its zone
   * and kind, in the world view, where this character may build. It replaces the open draft, so it asks
   * first when that draft or the view left has unsaved work.
   */
  openLinked(kind: PrototypeKind, vnum: number): void {
    const holder = this.snapshot.zones && zoneHolding(this.snapshot.zones, vnum);
    if (!holder) {
      this.update({ status: cannotEditZone(kind) });
      return;
    }
    this.guard(() => {
      const changed = this.snapshot.kind !== kind || this.snapshot.zone !== holder.vnum;
      this.show(WORLD);
      this.update({ kind, zone: holder.vnum, ...(kind !== 'room' && { worldMap: false }) });
      if (changed) this.loadList();
      void this.openPrototype(kind, vnum);
    });
  }

  /** Reads a prototype into the form; the caller has passed the guard. */
  private async openPrototype(kind: PrototypeKind, vnum: number): Promise<void> {
    const { client, busy } = this.snapshot;
    if (!client || busy) return;
    this.closePrototype();
    const load = this.loads;
    try {
      const record = await readPrototype(client, kind, vnum);
      if (this.isCurrent(client, load)) this.update({ open: opened(record) });
    } catch (error) {
      if (this.isCurrent(client, load)) this.update({ status: errorText(error) });
    }
  }

  /** True when a right click on a row of the kind shown travels there. */
  get canTravel(): boolean {
    const session = this.session;
    return session !== undefined && this.snapshot.kind !== 'obj' && canTravel(session);
  }

  /** Steps the character to a room or mobile (of the list, or of the zone map); the status tells the game's answer. */
  travel(vnum: number, kind: PrototypeKind = this.snapshot.kind): void {
    const { zone, busy } = this.snapshot;
    const session = this.session;
    if (!session || kind === 'obj' || busy || !canTravel(session)) return;
    travelTo(session, kind, vnum, zone ?? undefined).then(
      (answer) => this.update({ status: answer }),
      (error: unknown) => this.update({ status: errorText(error) }),
    );
  }

  /**
   * Runs a lifecycle action with the busy flag up. A failure is told in the status line; what the action
   * learns after its client has gone is dropped by the action itself.
   */
  private async act(work: (client: BuilderClient) => Promise<void>): Promise<void> {
    const { client, busy } = this.snapshot;
    if (!client || busy) return;
    this.update({ busy: true });
    try {
      await work(client);
    } catch (error) {
      if (this.isClient(client)) this.update({ status: errorText(error) });
    } finally {
      if (this.isClient(client)) this.update({ busy: false });
    }
  }

  /** Creates a prototype in the zone shown and opens it; resolves true once it exists. */
  create(choice: CreateChoice): Promise<boolean> {
    const { zone, kind } = this.snapshot;
    if (zone === null || zone === ALL_ZONES) return Promise.resolve(false);
    return new Promise((resolve) => {
      // Creating opens the new prototype in place of the draft, so it asks first like any other way out.
      this.guard(() => void this.createAndOpen({ kind, zone, ...choice }).then(resolve));
    });
  }

  private async createAndOpen(request: CreateRequest): Promise<boolean> {
    let made = false;
    await this.act(async (client) => {
      const meta = this.snapshot.meta;
      if (!meta) return;
      const created = await createPrototype(client, request, meta);
      if (!this.isClient(client)) return;
      made = true;
      this.closePrototype();
      this.update({ open: created.record && opened(created.record), status: created.status });
      this.loadList();
    });
    return made;
  }

  /** The builder agreed to create the prototype the window was sent to. */
  acceptOffer(): void {
    const { offer } = this.snapshot;
    if (!offer) return;
    this.update({ offer: null });
    void this.createAndOpen(offer);
  }

  declineOffer(): void {
    const { offer } = this.snapshot;
    this.update({ offer: null, status: offer?.message ?? '' });
  }

  editDraft(draft: PrototypeRecord): void {
    const { open } = this.snapshot;
    if (open && samePrototype(open.saved, draft)) this.update({ open: { ...open, draft } });
  }

  undo(): void {
    const { open } = this.snapshot;
    if (open) this.update({ open: opened(open.saved), validation: null, status: '' });
  }

  save(): Promise<void> {
    return this.act(async (client) => {
      const { open, meta, fingerprint } = this.snapshot;
      if (!open) return;
      this.update({ status: '' });
      const result = await saveWindowDraft({
        client,
        ...open,
        proposal: open.proposal ?? null,
        meta,
        directApi: client.session.directApi,
      });
      if (!this.isClient(client)) return;
      this.update({
        open: { saved: result.saved, draft: result.draft, staged: result.staged, proposal: result.proposal },
        status: result.status,
        validation: result.errors.length > 0 ? { errors: result.errors, fingerprint } : null,
      });
      if (result.refreshList) this.loadList();
    });
  }

  startCopy(mode: CopyMode): void {
    if (this.snapshot.open && this.snapshot.fingerprint === '')
      this.update({ copying: { mode, message: '' } });
  }

  cancelCopy(): void {
    this.update({ copying: null });
  }

  /** Stages the copy from the number the builder typed. */
  copyFrom(source: string): Promise<void> {
    return this.act(async (client) => {
      const { open, copying } = this.snapshot;
      if (!open || !copying) return;
      try {
        const { staged, status } = await stageCopy(client, open.saved, copying.mode, source);
        if (!this.isClient(client)) return;
        this.update({
          open: { saved: open.saved, draft: staged.base, staged },
          validation: null,
          status,
          copying: null,
        });
      } catch (error) {
        if (this.isClient(client)) this.update({ copying: { ...copying, message: errorText(error) } });
      }
    });
  }

  /** Asks the game what depends on the open prototype, for the delete confirmation. */
  askDelete(): Promise<void> {
    return this.act(async (client) => {
      const saved = this.snapshot.open?.saved;
      if (!saved) return;
      const check = await checkDelete(client, saved);
      if (this.isClient(client)) this.update({ deleteCheck: check });
    });
  }

  cancelDelete(): void {
    this.update({ deleteCheck: null });
  }

  confirmDelete(): Promise<void> {
    return this.act(async (client) => {
      const check = this.snapshot.deleteCheck;
      if (!check) return;
      const outcome = await deletePrototype(client, check);
      if (!this.isClient(client)) return;
      this.update({ deleteCheck: null });
      if (outcome.deleted) {
        this.closePrototype();
        this.loadList();
        if (client.session.directApi) {
          const gone = { kind: check.kind, vnum: check.vnum };
          this.update({ lastDeleted: gone });
          void this.history.show(client, { ...gone, deleted: true });
        }
      }
      this.update({ status: outcome.status });
    });
  }

  showHistory(view: HistoryView): void {
    const { client, busy } = this.snapshot;
    if (client && !busy) void this.history.show(client, view);
  }

  /** Restores a saved revision of the history shown, with no draft edits in the way. */
  restore(entry: RevisionEntry): Promise<void> {
    return this.act(async (client) => {
      const shown = this.history.state;
      if (!shown || this.snapshot.fingerprint !== '') return;
      const restored = await restoreRevision(client, shown, entry);
      if (!this.isClient(client)) return;
      this.loads += 1;
      this.update({
        open: opened(restored.record),
        validation: null,
        status: restored.status,
        ...(shown.view.deleted && { lastDeleted: undefined }),
      });
      this.loadList();
      void this.history.show(client, { ...shown.view, deleted: false });
    });
  }
}
