/**
 * Carrying out a trigger's steps. Steps run in passes: the first pass starts at once, a "wait" step ends the
 * pass and schedules the next one from the following step. A pass starts only while the character is still
 * playing on the same connection, and each step runs only while the run is still valid (its group is not
 * paused, its battle has not ended); otherwise the run ends without a word. A step that fails ends its run
 * and nothing else: the other triggers of the line, and the line itself, go on.
 */
import type { GameLine } from '../session/gameLine';
import type { AutomationEnv, AutomationSession } from './automationEnv';
import type { RunLua, RunNamedScript } from './luaBinding';
import { variableNameForm } from './profileNormalisation';
import { maxWaitMs, type Trigger, type TriggerAction } from './profileRecords';
import { variableText } from '../session/commandSplitting';
import { isPlaying } from './sessionFacts';
import { substituteMatches, substituteVariables, type RunValues, type VariableLookup } from './substitutions';
import type { Captured } from './triggerPatterns';

/** The longest value a "set-variable" step keeps. */
const maxVariableLength = 2048;

/** What steps ask of the engine. */
export interface StepServices {
  readonly env: AutomationEnv;
  /** The window an actor text names for a step of `session`'s trigger; undefined for none. */
  actorOf(actor: string, session: AutomationSession): AutomationSession | undefined;
  readVariable(session: AutomationSession, key: string): string | undefined;
  /** Sets the window's own value of a variable (by lower-cased name) for this login. */
  setVariable(session: AutomationSession, name: string, value: string): void;
  sendCapped(session: AutomationSession, text: string, note: string, stillValid: () => boolean): void;
  readonly runLua: RunLua;
  readonly runNamedScript: RunNamedScript;
}

/** One run of a trigger. */
export interface TriggerRun {
  readonly trigger: Trigger;
  readonly session: AutomationSession;
  readonly captured: Captured;
  readonly values: RunValues;
  /** Still valid: the trigger's group is not paused since, and a battle-bound run's battle goes on. */
  readonly valid: () => boolean;
  /** The line that fired it; a highlight colours it. */
  readonly line?: GameLine;
}

/** The note of a trigger's commands: "trigger: " and its name, "unnamed" for none. */
function triggerNote(trigger: Trigger): string {
  return `trigger: ${trigger.name.trim() === '' ? 'unnamed' : trigger.name}`;
}

/**
 * The game plays its own alert for low health and faded buffs to a client that receives its media settings,
 * so the stock triggers stay quiet then, unless the player changed what they watch for or play.
 */
function gamePlaysAlert(
  trigger: Trigger,
  step: Extract<TriggerAction, { type: 'sound' }>,
  session: AutomationSession,
) {
  if (session.data.mediaSettings === undefined) return false;
  const { id, when } = trigger;
  return (
    (id === 'stock-low-health' &&
      when.kind === 'health-below' &&
      when.percent === 30 &&
      step.sound === 'urgent') ||
    (id === 'stock-fade-alert' &&
      when.kind === 'buff-fades' &&
      when.buff === '*watched*' &&
      step.sound === 'ding')
  );
}

function runStep(services: StepServices, run: TriggerRun, step: TriggerAction): void {
  const { env } = services;
  const { trigger, session, captured, values } = run;
  const lookup: VariableLookup = (key) => services.readVariable(session, key);
  // Texts shown or stored take values as they are.
  const plainText = (text: string) => substituteVariables(substituteMatches(text, captured, values), lookup);
  // Texts sent as commands take every value as one command's text: see `variableText`.
  const commandText = (text: string, separator: string) => {
    const escape = (value: string) => variableText(value, separator);
    return substituteVariables(substituteMatches(text, captured, values, escape), lookup, escape);
  };
  switch (step.type) {
    case 'send': {
      const actor = services.actorOf(step.as, session);
      if (actor === undefined) return;
      const command = commandText(step.command, actor.separator);
      if (command !== undefined && command.trim() !== '') {
        services.sendCapped(actor, command, triggerNote(trigger), run.valid);
      }
      return;
    }
    case 'gsay': {
      const text = commandText(step.text, session.separator);
      if (text !== undefined && text.trim() !== '') {
        services.sendCapped(session, `gsay ${text}`, triggerNote(trigger), run.valid);
      }
      return;
    }
    case 'set-variable': {
      const actor = services.actorOf(step.as, session);
      const value = plainText(step.value);
      const name = step.name.trim();
      if (actor && value !== undefined && variableNameForm.test(name) && isPlaying(actor.data)) {
        services.setVariable(actor, name.toLowerCase(), value.slice(0, maxVariableLength));
      }
      return;
    }
    case 'sound':
      if (!gamePlaysAlert(trigger, step, session)) env.play?.(step.sound);
      return;
    case 'banner': {
      const text = plainText(step.text);
      if (text !== undefined) env.banner(text);
      return;
    }
    case 'highlight':
      if (run.line) run.line.highlight = step.color;
      return;
    case 'lua':
      services.runLua(session, step.code, trigger.name || 'trigger', captured, undefined, values, run.valid);
      return;
    case 'script': {
      if (step.name === '') return;
      const args = plainText(step.args ?? '');
      if (args !== undefined) services.runNamedScript(session, step.name, args, captured, values, run.valid);
      return;
    }
    case 'wait':
      return;
  }
}

/** Runs the steps of `run` from `from` on, in passes separated by its "wait" steps. */
export function runSteps(services: StepServices, run: TriggerRun, epoch: number | undefined, from = 0): void {
  const { session, trigger } = run;
  if (!isPlaying(session.data) || session.data.epoch !== epoch) return;
  const steps = trigger.actions;
  try {
    for (let index = from; index < steps.length; index += 1) {
      if (!run.valid()) return;
      const step = steps[index];
      if (step.type === 'wait') {
        const pause = Math.min(maxWaitMs, Math.max(0, step.ms));
        setTimeout(() => runSteps(services, run, epoch, index + 1), pause);
        return;
      }
      runStep(services, run, step);
    }
  } catch (error) {
    console.error(`The trigger "${trigger.name}" failed; the rest of its steps were dropped.`, error);
  }
}
