/**
 * The automation store every character window runs: its profiles, Auto switches and key bindings. Each
 * change is judged, saved and handed to the automation engine in its turn, and its listeners hear of it.
 */
import { Listeners } from '../../common/listeners';
import type { AutomationEngine } from '../../automation/automationEngine';
import { saveProfiles } from '../../automation/profilesStore';
import { storeChangeProblem, storeChangeVerdicts } from '../../automation/regexSafety';
import type { ProfilesStore } from '../../automation/profileRecords';
import type { GameSession } from '../../session/gameSession';

/** The automation's beat, which drives the autopilot. */
const automationTickMs = 300;

export const automationStoreTexts = {
  autopilotOff: 'Autopilot is off for every window.',
  storeUnavailable: 'Could not save the alias. Client storage is unavailable.',
} as const;

/** A store that storage refuses is still kept for this visit. */
const saveIfStorageLets = (store: ProfilesStore): void => void saveProfiles(store);

/** A store that storage refuses is not taken: the caller shows the sentence. */
const saveOrRefuse = (store: ProfilesStore): void => {
  if (!saveProfiles(store)) throw new Error(automationStoreTexts.storeUnavailable);
};

const autopilotOnIn = (store: ProfilesStore) => Object.values(store.auto).some((on) => on);

export class AutomationStore {
  private readonly listeners = new Listeners<[]>();
  /** The last store change that waits for verdicts, or behind one that does; later changes follow it. */
  private waitingChange: Promise<unknown> | undefined;

  /** `banner` shows the notice that the autopilot went off. */
  constructor(
    private readonly engine: AutomationEngine,
    private readonly banner: (text: string) => void,
  ) {}

  /** The store in force; replaced on every change. */
  get store(): ProfilesStore {
    return this.engine.store;
  }

  /** Calls `listener` after every change of the store; returns the function that stops it. */
  onChange(listener: () => void): () => void {
    return this.listeners.add(listener);
  }

  /**
   * Saves the store and keeps it. A store that brings in a trigger pattern which could freeze the client is
   * refused with the sentence that says why, and nothing changes. When the save fails in strict mode
   * nothing changes and the caller gets the error; otherwise the store is kept for this visit even if
   * storage refused it. The store is taken at once unless it brings in regex patterns the analyser has not
   * judged yet; then it is taken when their verdicts are in, and changes asked for meanwhile follow it in
   * order. The promise settles when the store is taken, or is refused with the sentence.
   */
  update(store: ProfilesStore, strict = false): Promise<void> {
    return this.change(() => store, strict ? saveOrRefuse : saveIfStorageLets);
  }

  /**
   * Takes the store of a settings restore, judged like any other, in its turn. Only once the store passes
   * does `writeKeys` run: it stores every key of the restore, this store's included, so a refused store
   * leaves storage exactly as it was. When `writeKeys` throws, the live store stays and the caller gets
   * the error.
   */
  restore(store: ProfilesStore, writeKeys: () => void): Promise<void> {
    return this.change(() => store, writeKeys);
  }

  /** Switches the autopilot of the character of this name on or off. */
  switchAuto(name: string, on: boolean): void {
    void this.change((live) => ({ ...live, auto: { ...live.auto, [name.toLowerCase()]: on } }));
  }

  /**
   * Switches the autopilot off for every character, when any has it on, and says so. Each name keeps an
   * entry, now off, so that a later edit of a rule does not switch it on again.
   */
  stopAutopilot(): void {
    const allOff = (auto: ProfilesStore['auto']) =>
      Object.fromEntries(Object.keys(auto).map((name) => [name, false]));
    void this.change(
      (store) => (autopilotOnIn(store) ? { ...store, auto: allOff(store.auto) } : undefined),
      saveIfStorageLets,
      () => this.banner(automationStoreTexts.autopilotOff),
    );
  }

  /** Some character has its autopilot switched on. */
  get autopilotOn(): boolean {
    return autopilotOnIn(this.store);
  }

  /** Whether the session's character's profiles, Everyone's included, have an autopilot rule switched on. */
  hasAutopilotRules(session: GameSession): boolean {
    return this.engine.profilesOf(session).some((profile) => profile.autopilot.some((rule) => rule.enabled));
  }

  /**
   * Runs the automation's beat while some character has Auto on, until the returned function is called.
   * With every Auto off the beat has nothing to do, and an idle client sleeps. The beat after the last Auto
   * goes off still comes, once: it clears the autopilot's warnings.
   */
  startTick(): () => void {
    let timer: ReturnType<typeof setInterval> | undefined;
    const follow = () => {
      if (this.autopilotOn) {
        timer ??= setInterval(() => this.engine.tick(), automationTickMs);
      } else if (timer !== undefined) {
        clearInterval(timer);
        timer = undefined;
        this.engine.tick();
      }
    };
    follow();
    const stop = this.onChange(follow);
    return () => {
      stop();
      clearInterval(timer);
    };
  }

  /**
   * Changes the store by `edit` of the live one (undefined: no change) in its turn: at once when no change
   * is waiting, else after the waiting ones. `save` stores a judged store and throws when it must not be
   * taken; `taken` runs when the new store is taken.
   */
  private change(
    edit: (live: ProfilesStore) => ProfilesStore | undefined,
    save: (store: ProfilesStore) => void = saveIfStorageLets,
    taken?: () => void,
  ): Promise<void> {
    const take = (): Promise<void> | undefined => {
      const live = this.store;
      const next = edit(live);
      if (next === undefined) return undefined;
      const apply = () => {
        const refusal = storeChangeProblem(live, next);
        if (refusal !== undefined) throw new Error(refusal);
        save(next);
        this.engine.setStore(next);
        this.listeners.emit();
        taken?.();
      };
      const verdicts = storeChangeVerdicts(live, next);
      if (verdicts !== undefined) return verdicts.then(apply);
      apply();
      return undefined;
    };
    let change: Promise<void> | undefined;
    if (this.waitingChange === undefined) {
      try {
        change = take();
      } catch (error) {
        return Promise.reject(error as Error);
      }
      if (change === undefined) return Promise.resolve();
    } else {
      change = this.waitingChange.then(take);
    }
    // A refused change does not hold up the ones after it.
    const settled = change.catch(() => undefined);
    this.waitingChange = settled;
    void settled.then(() => {
      if (this.waitingChange === settled) this.waitingChange = undefined;
    });
    return change;
  }
}
