## The crystal fields.

resource-crystal = Crystal
entity-crystal-spire = Crystal spire
