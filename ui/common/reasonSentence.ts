/**
 * A status sentence that names why something failed: "<lead>: <reason>.". Reasons are sentences of their
 * own (an error's message usually ends in a full stop), so the reason's closing mark gives way to the
 * sentence's, and a reason that ends in a question or exclamation mark keeps it.
 */
export function reasonSentence(lead: string, reason: string): string {
  const trimmed = reason.trim().replace(/\.+$/, '');
  return /[?!…]$/.test(trimmed) ? `${lead}: ${trimmed}` : `${lead}: ${trimmed}.`;
}
