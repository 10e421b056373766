/**
 * Fields an engine reports it cannot edit. Over telnet the game may still take them, so only a session on
 * the engine interface locks them.
 */
import type { PrototypeRecord } from './prototypeRecord';

export const isFieldUnavailable = (record: PrototypeRecord, field: string): boolean =>
  record.unavailableFields?.includes(field) === true;

export const isFieldLocked = (record: PrototypeRecord, field: string, directApi: boolean): boolean =>
  directApi && isFieldUnavailable(record, field);
